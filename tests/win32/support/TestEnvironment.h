#pragma once

#include <string>

namespace honokaze::testsupport {

// What CTest hands the test programs through their environment: settings, and the paths of the
// programs and files under test as CTest writes them (a Unix path when the tests run under
// Wine, a Windows path on Windows).
class TestEnvironment {
public:
    // The variable's value; empty when it is not set.
    static std::wstring variable(const wchar_t* name);
    // The path the variable names, in the form Windows programs open; throws
    // std::runtime_error naming the variable when it is not set.
    static std::wstring path(const wchar_t* name);
    // A Unix path (under Wine, the Z: drive) or a Windows path as CMake writes it (with
    // forward slashes) in Windows form.
    static std::wstring windowsPath(std::wstring path);
};

}  // namespace honokaze::testsupport
