#include "core/data/TextEncoding.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "native/Utf8.h"

namespace honokaze {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// Whole units without a U+0000 and every surrogate in a pair; bytes may be cut anywhere, in
// the middle of a unit or a pair too.
bool wellFormedUtf16(std::string_view bytes, bool little) {
    std::string_view units = bytes.substr(0, bytes.size() / 2 * 2);
    if (units.size() >= 2) {
        const auto high = static_cast<unsigned char>(units[units.size() - (little ? 1 : 2)]);
        if (high >= 0xD8 && high <= 0xDB) {
            units.remove_suffix(2);  // a pair cut short
        }
    }
    const std::optional<std::u32string> text = Utf8::fromUtf16(units, little);
    return text && text->find(U'\0') == std::u32string::npos;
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
    // Clear only with a UTF-16 line end (its LF) in its place or a NUL in half the units: a
    // stray NUL in code page 932 text is a broken line, not another encoding.
    const std::string_view lineEnd =
        little ? std::string_view("\n\0", 2) : std::string_view("\0\n", 2);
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
