#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace honokaze {

class Utf8 {
public:
    // Nothing when the bytes are not well-formed UTF-8 (overlong forms, surrogates and values
    // past U+10FFFF included).
    static std::optional<std::u32string> decode(std::string_view bytes);
    // UTF-16 bytes, little- or big-endian, without a byte order mark; nothing when they are an
    // odd number or hold a surrogate out of its pair.
    static std::optional<std::u32string> fromUtf16(std::string_view bytes, bool little);
    static std::string encode(std::u32string_view text);
    static std::string encode(char32_t character) {
        return encode(std::u32string_view(&character, 1));
    }
    // The program's fixed names are wide strings: UTF-16 where wchar_t has 16 bits, UTF-32
    // elsewhere.
    static std::u32string fromWide(std::wstring_view text);
    static std::wstring toWide(std::u32string_view text);
    // UTF-8 to wide and back; bytes that are not UTF-8 become U+FFFD.
    static std::wstring wideOf(std::string_view bytes);
    static std::string ofWide(std::wstring_view text) { return encode(fromWide(text)); }
    // "U+3042", for messages about a character.
    static std::string codePoint(char32_t character);
};

}  // namespace honokaze
