#include "core/data/TextEncoding.h"

#include <algorithm>
#include <cstdint>

#include "native/Utf8.h"

namespace honokaze {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

std::uint16_t unitAt(std::string_view bytes, std::size_t at, bool little) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<std::uint16_t>(little ? first | (second << 8) : (first << 8) | second);
}

// No U+0000 and every surrogate in a pair; a high surrogate may end the units cut short.
bool wellFormedUtf16(std::string_view bytes, bool little) {
    const std::size_t units = bytes.size() / 2;
    for (std::size_t index = 0; index < units; ++index) {
        const std::uint16_t unit = unitAt(bytes, index * 2, little);
        if (unit == 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) {
            return false;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (index + 1 == units) {
                return true;
            }
            const std::uint16_t low = unitAt(bytes, ++index * 2, little);
            if (low < 0xDC00 || low > 0xDFFF) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

std::optional<TextEncoding> TextEncodings::byMark(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark)) {
        return TextEncoding::Utf8WithMark;
    }
    if (bytes.starts_with(kUtf16LeMark)) {
        return TextEncoding::Utf16Le;
    }
    if (bytes.starts_with(kUtf16BeMark)) {
        return TextEncoding::Utf16Be;
    }
    return std::nullopt;
}

std::optional<TextEncoding> TextEncodings::byNulPattern(std::string_view bytes) {
    std::size_t atEven = 0;
    std::size_t atOdd = 0;
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        if (bytes[index] == '\0') {
            ++(index % 2 == 0 ? atEven : atOdd);
        }
    }
    if (atEven == atOdd) {
        return std::nullopt;  // no NUL at all, or no side of the units to tell
    }
    // An ASCII character in UTF-16LE is its byte, then a NUL.
    const bool little = atOdd > atEven;
    // Clear only with a UTF-16 line end in its place or a NUL in half the units: a stray NUL
    // in code page 932 text is a broken line, not another encoding.
    const std::string_view lineEnd =
        little ? std::string_view("\r\0\n\0", 4) : std::string_view("\0\r\0\n", 4);
    bool lineEndInPlace = false;
    for (std::size_t at = bytes.find(lineEnd); at != std::string_view::npos && !lineEndInPlace;
         at = bytes.find(lineEnd, at + 1)) {
        lineEndInPlace = at % 2 == 0;
    }
    const bool halfNul = std::max(atEven, atOdd) * 4 >= bytes.size();
    if ((!lineEndInPlace && !halfNul) || !wellFormedUtf16(bytes, little)) {
        return std::nullopt;
    }
    return little ? TextEncoding::Utf16Le : TextEncoding::Utf16Be;
}

bool TextEncodings::isUtf8(std::string_view bytes) {
    const bool pastAscii = std::any_of(bytes.begin(), bytes.end(), [](char byte) {
        return static_cast<unsigned char>(byte) >= 0x80;
    });
    return pastAscii && Utf8::decode(bytes).has_value();
}

}  // namespace honokaze
