#include "NativePath.h"

#include <algorithm>
#include <cstdint>

namespace honokaze {

static_assert(sizeof(wchar_t) == 4, "the host's wide characters are UTF-32");

std::filesystem::path NativePath::of(const std::wstring& path) {
    std::wstring slashed = path;
    std::replace(slashed.begin(), slashed.end(), L'\\', L'/');
    const std::string bytes = utf8(slashed);
    return std::filesystem::path(std::u8string(bytes.begin(), bytes.end()));
}

std::string NativePath::utf8(std::wstring_view text) {
    std::string bytes;
    for (const wchar_t character : text) {
        auto value = static_cast<std::uint32_t>(character);
        if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            value = 0xFFFD;  // no such character
        }
        if (value < 0x80) {
            bytes.push_back(static_cast<char>(value));
        } else if (value < 0x800) {
            bytes.push_back(static_cast<char>(0xC0 | (value >> 6)));
            bytes.push_back(static_cast<char>(0x80 | (value & 0x3F)));
        } else if (value < 0x10000) {
            bytes.push_back(static_cast<char>(0xE0 | (value >> 12)));
            bytes.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (value & 0x3F)));
        } else {
            bytes.push_back(static_cast<char>(0xF0 | (value >> 18)));
            bytes.push_back(static_cast<char>(0x80 | ((value >> 12) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (value & 0x3F)));
        }
    }
    return bytes;
}

std::optional<std::wstring> NativePath::wide(std::string_view utf8) {
    std::wstring text;
    std::size_t index = 0;
    while (index < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[index]);
        std::size_t length = 0;
        std::uint32_t value = 0;
        std::uint32_t smallest = 0;
        if (lead < 0x80u) {
            length = 1;
            value = lead;
        } else if ((lead & 0xE0u) == 0xC0u) {
            length = 2;
            value = lead & 0x1Fu;
            smallest = 0x80;
        } else if ((lead & 0xF0u) == 0xE0u) {
            length = 3;
            value = lead & 0x0Fu;
            smallest = 0x800;
        } else if ((lead & 0xF8u) == 0xF0u) {
            length = 4;
            value = lead & 0x07u;
            smallest = 0x10000;
        }
        if (length == 0 || index + length > utf8.size()) {
            return std::nullopt;
        }
        for (std::size_t next = 1; next < length; ++next) {
            const auto byte = static_cast<unsigned char>(utf8[index + next]);
            if ((byte & 0xC0u) != 0x80u) {
                return std::nullopt;
            }
            value = (value << 6) | (byte & 0x3Fu);
        }
        if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return std::nullopt;
        }
        text.push_back(static_cast<wchar_t>(value));
        index += length;
    }
    return text;
}

}  // namespace honokaze
