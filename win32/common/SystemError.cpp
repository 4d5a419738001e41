/*
 * Fetches the system's text for an error code and trims its end.
 */
#include "win32/common/SystemError.h"

#include <cwctype>

namespace honokaze::win32 {

std::wstring SystemError::describe(DWORD code) {
    wchar_t buffer[512] = {};
    // No arguments are passed, so inserts such as %1 must stay unexpanded.
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                       buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
    // A failed call gives length 0, hence the fallback below.
    std::wstring text(buffer, length);
    while (!text.empty() && std::iswspace(text.back())) {
        text.pop_back();
    }
    if (text.empty()) {
        text = L"0x" + std::to_wstring(code);
    }
    return text;
}

}  // namespace honokaze::win32
