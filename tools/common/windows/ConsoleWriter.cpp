/*
 * Writes lines to a standard handle in one of two forms, settled once in the constructor: wide
 * characters to a console, code page 932 bytes to anything else. Both go through withLineEnds
 * first, so line ends are the same either way.
 */
#include "tools/common/windows/ConsoleWriter.h"

#include <cstddef>

namespace honokaze::win32 {

namespace {

constexpr UINT kRedirectedCodePage = 932;

// The text with every line ended by CR LF.
std::wstring withLineEnds(std::wstring_view text) {
    // "a\nb" becomes "a\r\nb\r\n", and an empty text becomes a bare line end.
    std::wstring lines;
    for (const wchar_t character : text) {
        if (character == L'\n') {
            lines += L'\r';
        }
        lines += character;
    }
    return lines + L"\r\n";
}

}  // namespace

ConsoleWriter::ConsoleWriter(DWORD standardHandle) : handle_(::GetStdHandle(standardHandle)) {
    DWORD mode = 0;
    // The file type alone does not settle it, since NUL is a character device too; GetConsoleMode
    // fails for that.
    console_ = handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE &&
               ::GetFileType(handle_) == FILE_TYPE_CHAR && ::GetConsoleMode(handle_, &mode) != 0;
}

void ConsoleWriter::writeLines(const std::vector<std::wstring>& texts) const {
    for (const std::wstring& text : texts) {
        writeLine(text);
    }
}

void ConsoleWriter::writeLine(std::wstring_view text) const {
    // A process may have no such standard handle; the text is then dropped silently.
    if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) {
        return;
    }
    DWORD written = 0;
    if (console_) {
        const std::wstring line = withLineEnds(text);
        ::WriteConsoleW(handle_, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        return;
    }
    const std::string bytes = redirectedBytes(text);
    ::WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::string ConsoleWriter::redirectedBytes(std::wstring_view text) {
    const std::wstring line = withLineEnds(text);
    const int size = static_cast<int>(line.size());
    // This call only measures. The size is passed explicitly, so no terminating null is counted,
    // and it is at least 2 because of the line end; a length of 0 therefore means failure.
    const int length = ::WideCharToMultiByte(kRedirectedCodePage, 0, line.data(), size, nullptr, 0,
                                             nullptr, nullptr);
    if (length <= 0) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(kRedirectedCodePage, 0, line.data(), size, bytes.data(), length, nullptr,
                          nullptr);
    return bytes;
}

}  // namespace honokaze::win32
