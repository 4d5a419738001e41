#include "win32/data/Cp932Decoder.h"

#include <windows.h>

#include <climits>
#include <cstddef>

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
    // Every character of code page 932, of one byte or two, is one UTF-16 unit: a buffer of
    // the input's length takes any text in one call.
    std::wstring text(bytes.size(), L'\0');
    const int outLength = ::MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(),
                                                inLength, text.data(), inLength);
    if (outLength <= 0) {
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(outLength));
    return text;
}

}  // namespace honokaze::win32
