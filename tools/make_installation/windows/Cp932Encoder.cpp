// Cp932Encoder on Windows: the system's own code page 932 table, as the program decodes with.
#include "tools/make_installation/Cp932Encoder.h"

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "native/Utf8.h"

namespace honokaze {

namespace {

constexpr UINT kCodePage = 932;

}  // namespace

Cp932Encoder::Cp932Encoder() = default;

Cp932Encoder::~Cp932Encoder() = default;

std::optional<std::string> Cp932Encoder::encode(std::u32string_view text) const {
    const std::wstring wide = Utf8::toWide(text);
    if (wide.empty()) {
        return std::string();
    }
    const int size = static_cast<int>(wide.size());
    // No best fit: a character without its own form must be refused, not replaced by a look-alike.
    BOOL replaced = FALSE;
    const int length = ::WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), size,
                                             nullptr, 0, nullptr, &replaced);
    if (length <= 0 || replaced) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), size, bytes.data(), length,
                          nullptr, &replaced);
    return bytes;
}

}  // namespace honokaze
