#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace honokaze::testsupport {

// One run of an installation tool as a console program, its output redirected into pipes as
// "tool | more" does, and what it printed decoded from code page 932.
struct ToolRun {
    DWORD status = 0;
    std::string outBytes;
    std::string errBytes;
    std::wstring out;
    std::wstring err;

    // tool is a path in Windows form (TestEnvironment::path); every argument is quoted.
    static ToolRun of(const std::wstring& tool, const std::vector<std::wstring>& args);
};

}  // namespace honokaze::testsupport
