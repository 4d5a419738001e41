#include "data/Cp932Decoder.h"

#include <windows.h>

#include <climits>

namespace honokaze::win32 {

namespace {

constexpr UINT kCodePage = 932;

}  // namespace

std::optional<std::wstring> Cp932Decoder::decode(std::string_view bytes) const {
    // MultiByteToWideChar reports empty input as a failure.
    if (bytes.empty()) {
        return std::wstring();
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    const int inLength = static_cast<int>(bytes.size());
    const int outLength =
        ::MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(), inLength, nullptr, 0);
    if (outLength <= 0) {
        return std::nullopt;
    }
    std::wstring text(static_cast<std::size_t>(outLength), L'\0');
    if (::MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(), inLength, text.data(),
                              outLength) != outLength) {
        return std::nullopt;
    }
    return text;
}

}  // namespace honokaze::win32
