#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace honokaze::win32 {

// Writes text to a standard handle: as wide characters to a console, whatever its code page,
// and as code page 932 with CR LF to a file or a pipe, which is what more, findstr and older
// tools on Japanese Windows read. A character without a CP932 form becomes '?'.
class ConsoleWriter {
public:
    explicit ConsoleWriter(DWORD standardHandle);

    // Each text may hold '\n' between its own lines.
    void writeLines(const std::vector<std::wstring>& texts) const;
    void writeLine(std::wstring_view text) const;

private:
    // The bytes a redirected handle gets for one text.
    static std::string redirectedBytes(std::wstring_view text);

    HANDLE handle_;
    bool console_;
};

}  // namespace honokaze::win32
