/*
 * Converts between the program's wide Windows paths and the host's UTF-8 ones. of() turns the
 * separators round and goes through utf8(), which repairs bad characters, while wide() refuses bad
 * bytes instead.
 */
#include "native/NativePath.h"

#include "native/Utf8.h"

#include <algorithm>
#include <cstdint>

namespace honokaze {

static_assert(sizeof(wchar_t) == 4, "the host's wide characters are UTF-32");

std::filesystem::path NativePath::of(const std::wstring& path) {
    std::wstring slashed = path;
    std::replace(slashed.begin(), slashed.end(), L'\\', L'/');
    const std::string bytes = utf8(slashed);
    // The char8_t string makes the path constructor read the bytes as UTF-8.
    return std::filesystem::path(std::u8string(bytes.begin(), bytes.end()));
}

std::string NativePath::utf8(std::wstring_view text) {
    std::u32string characters;
    characters.reserve(text.size());
    for (const wchar_t character : text) {
        auto value = static_cast<char32_t>(character);
        if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            // Utf8::encode() does no range check, so surrogates and values past U+10FFFF are
            // replaced here before they reach it.
            value = 0xFFFD;  // no such character
        }
        characters.push_back(value);
    }
    return Utf8::encode(characters);
}

std::optional<std::wstring> NativePath::wide(std::string_view utf8) {
    const std::optional<std::u32string> characters = Utf8::decode(utf8);
    if (!characters) {
        return std::nullopt;
    }
    return std::wstring(characters->begin(), characters->end());
}

}  // namespace honokaze
