#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace honokaze {

// Converts text to code page 932 (Shift-JIS as Windows has it), the code page the program
// reads its frame files in. On the host it is built on iconv, one converter per object; on
// Windows on WideCharToMultiByte, which needs none.
class Cp932Encoder {
public:
    // Throws std::runtime_error when the C library has no CP932 converter.
    Cp932Encoder();
    ~Cp932Encoder();
    Cp932Encoder(const Cp932Encoder&) = delete;
    Cp932Encoder& operator=(const Cp932Encoder&) = delete;

    // Nothing when a character has no CP932 form.
    std::optional<std::string> encode(std::u32string_view text) const;
    bool canEncode(char32_t character) const {
        return encode(std::u32string_view(&character, 1)).has_value();
    }

private:
    void* converter_ = nullptr;  // iconv_t on the host, kept out of the header
};

}  // namespace honokaze
