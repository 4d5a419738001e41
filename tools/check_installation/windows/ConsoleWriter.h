#pragma once

#include <windows.h>

#include <string_view>

namespace honokaze::win32 {

// Writes text to a standard handle: as wide characters to a console, whatever its code page,
// and as UTF-8 to a file or a pipe.
class ConsoleWriter {
public:
    explicit ConsoleWriter(DWORD standardHandle);

    void writeLine(std::wstring_view text) const;

private:
    HANDLE handle_;
    bool console_;
};

}  // namespace honokaze::win32
