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

    // tool is a path as CTest passes it (a Unix path under Wine is taken as Z:); every argument
    // is quoted.
    static ToolRun of(const std::wstring& tool, const std::vector<std::wstring>& args);
    // A path from an environment variable CTest sets, in Windows form.
    static std::wstring pathFrom(const wchar_t* variable);
};

}  // namespace honokaze::testsupport
