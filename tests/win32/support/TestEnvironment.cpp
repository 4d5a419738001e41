/*
 * Reads settings from the environment; path() builds on variable() and windowsPath() and turns an
 * empty value into an exception.
 */
#include "tests/win32/support/TestEnvironment.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace honokaze::testsupport {

std::wstring TestEnvironment::variable(const wchar_t* name) {
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);  // with the terminator
    if (size == 0) {
        return {};
    }
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
    // On success length leaves out the terminator and is below size; a value that grew between the
    // calls gives the larger size needed, and so an empty string.
    value.resize(length < size ? length : 0);
    return value;
}

std::wstring TestEnvironment::path(const wchar_t* name) {
    const std::wstring value = variable(name);
    if (value.empty()) {
        std::string variableName;
        for (const wchar_t* c = name; *c != L'\0'; ++c) {
            variableName += static_cast<char>(*c);  // the names are ASCII
        }
        throw std::runtime_error(variableName + " is not set: run the test through CTest");
    }
    return windowsPath(value);
}

std::wstring TestEnvironment::windowsPath(std::wstring path) {
    const bool fromUnix = !path.empty() && path[0] == L'/';
    for (wchar_t& c : path) {
        if (c == L'/') {
            c = L'\\';  // CMake writes Windows paths with forward slashes too
        }
    }
    // fromUnix was taken before the loop replaced the leading slash: "/a/b" gives "Z:\a\b", "C:/a"
    // gives "C:\a".
    return fromUnix ? L"Z:" + path : path;
}

}  // namespace honokaze::testsupport
