/*
 * Writes lines to a standard handle, as UTF-16 to a console and as UTF-8 to a file or pipe. The
 * constructor finds out which it is, and writeLine() relies on that.
 */
#include "ConsoleWriter.h"

#include <string>

namespace honokaze::win32 {

ConsoleWriter::ConsoleWriter(DWORD standardHandle) : handle_(::GetStdHandle(standardHandle)) {
    DWORD mode = 0;
    // GetConsoleMode fails for a handle that is not a console, and only that result matters.
    console_ = handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE &&
               ::GetConsoleMode(handle_, &mode) != 0;
}

void ConsoleWriter::writeLine(std::wstring_view text) const {
    if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) {
        return;
    }
    std::wstring line(text);
    if (console_) {
        line += L"\r\n";
        DWORD written = 0;
        ::WriteConsoleW(handle_, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        return;
    }
    line += L"\n";
    // The first call only measures: "あ" and the line break need 3 + 1 = 4 bytes.
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()),
                                             nullptr, 0, nullptr, nullptr);
    if (length <= 0) {
        return;
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), bytes.data(),
                          length, nullptr, nullptr);
    DWORD written = 0;
    ::WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace honokaze::win32
