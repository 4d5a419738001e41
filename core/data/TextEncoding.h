#pragma once

#include <optional>
#include <string_view>

namespace honokaze {

// How a text file was saved, as far as its bytes tell: code page 932 (what Windows' Notepad
// calls ANSI on a Japanese system) or one of the Unicode forms Notepad offers beside it.
enum class TextEncoding { Cp932, Utf8, Utf8WithMark, Utf16Le, Utf16Be };

// Recognises the Unicode forms by what code page 932 text cannot hold: a byte order mark, the
// NUL bytes UTF-16 gives every ASCII character, or well-formed UTF-8 where the text is not
// valid code page 932. Valid code page 932 text is never taken for UTF-8 by these rules.
class TextEncodings {
public:
    // The form the byte order mark at the start of bytes names, if there is one.
    static std::optional<TextEncoding> byMark(std::string_view bytes);
    // UTF-16 without a mark: the NUL bytes stand mostly on one side of the 16-bit units, a
    // UTF-16 line end stands in its place or half the units hold a NUL, and the units read as
    // well-formed UTF-16 without a U+0000. bytes may end in half a unit.
    static std::optional<TextEncoding> byNulPattern(std::string_view bytes);
    // Well-formed UTF-8 with at least one character past ASCII.
    static bool isUtf8(std::string_view bytes);
};

}  // namespace honokaze
