#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace honokaze {

// Converts frame-file text from its code page (932, Shift-JIS) to wide characters.
class TextDecoder {
public:
    virtual ~TextDecoder() = default;

    // Nothing when the bytes are not valid in the code page.
    virtual std::optional<std::wstring> decode(std::string_view bytes) const = 0;
};

}  // namespace honokaze
