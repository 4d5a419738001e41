/*
 * Converts text between UTF-8, UTF-16 bytes, UTF-32 and wide strings, with UTF-32 as the form in
 * the middle: the decoders produce it, and encode() and toWide() consume it. Decoding from bytes
 * is strict and gives nothing at the first malformed sequence. The other direction checks no
 * ranges, so callers must pass valid characters. wideOf() is the lenient way in, for text that has
 * to be shown whatever it holds.
 */
#include "native/Utf8.h"

#include <cstdint>
#include <cstdio>

namespace honokaze {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

}  // namespace

std::optional<std::u32string> Utf8::decode(std::string_view bytes) {
    std::u32string text;
    std::size_t index = 0;
    while (index < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[index]);
        std::size_t length = 0;
        char32_t value = 0;
        // The lowest value that needs this many bytes. C0 80 would decode to 0, which is below
        // 0x80, so the overlong form is refused.
        char32_t smallest = 0;
        if (lead < 0x80u) {
            length = 1;
            value = lead;
        } else if ((lead & 0xE0u) == 0xC0u) {
            length = 2;
            value = lead & 0x1Fu;
            smallest = 0x80;
        } else if ((lead & 0xF0u) == 0xE0u) {
            length = 3;
            // For E3 81 82 the lead gives 3, and the loop below makes it 0xC1 and then 0x3042.
            value = lead & 0x0Fu;
            smallest = 0x800;
        } else if ((lead & 0xF8u) == 0xF0u) {
            length = 4;
            value = lead & 0x07u;
            smallest = 0x10000;
        } else {
            // Continuation bytes standing alone and leads from 0xF8 up end here.
            return std::nullopt;
        }
        // Must come before the loop, which reads up to length bytes without a check of its own.
        if (index + length > bytes.size()) {
            return std::nullopt;
        }
        for (std::size_t next = 1; next < length; ++next) {
            const auto byte = static_cast<unsigned char>(bytes[index + next]);
            if (!isContinuation(byte)) {
                return std::nullopt;
            }
            value = (value << 6) | (byte & 0x3Fu);
        }
        // Four bytes can hold values past the last character: F4 90 80 80 gives 0x110000.
        if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return std::nullopt;
        }
        text.push_back(value);
        index += length;
    }
    return text;
}

std::optional<std::u32string> Utf8::fromUtf16(std::string_view bytes, bool little) {
    if (bytes.size() % 2 != 0) {
        return std::nullopt;
    }
    // Puts a unit together from two bytes: 42 30 is 0x3042 when little-endian.
    const auto unitAt = [&](std::size_t unit) {
        const auto first = static_cast<unsigned char>(bytes[unit * 2]);
        const auto second = static_cast<unsigned char>(bytes[unit * 2 + 1]);
        return static_cast<char32_t>(little ? first | (second << 8) : (first << 8) | second);
    };
    std::u32string text;
    const std::size_t units = bytes.size() / 2;
    for (std::size_t unit = 0; unit < units; ++unit) {
        const char32_t value = unitAt(unit);
        // A low surrogate is only valid right after a high one, and those are consumed together
        // below.
        if (value >= 0xDC00 && value <= 0xDFFF) {
            return std::nullopt;
        }
        if (value < 0xD800 || value > 0xDBFF) {
            text.push_back(value);
            continue;
        }
        // A high surrogate at the very end gets 0, which the next test refuses.
        const char32_t low = unit + 1 < units ? unitAt(++unit) : 0;
        if (low < 0xDC00 || low > 0xDFFF) {
            return std::nullopt;
        }
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        text.push_back(0x10000 + ((value - 0xD800) << 10) + (low - 0xDC00));
    }
    return text;
}

std::string Utf8::encode(std::u32string_view text) {
    std::string bytes;
    for (const char32_t value : text) {
        if (value < 0x80) {
            bytes.push_back(static_cast<char>(value));
        } else if (value < 0x800) {
            bytes.push_back(static_cast<char>(0xC0 | (value >> 6)));
            bytes.push_back(static_cast<char>(0x80 | (value & 0x3F)));
        } else if (value < 0x10000) {
            // U+3042 splits into 3, 1 and 2, giving E3 81 82.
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

std::u32string Utf8::fromWide(std::wstring_view text) {
    std::u32string result;
    for (std::size_t index = 0; index < text.size(); ++index) {
        auto unit = static_cast<std::uint32_t>(text[index]);
        if constexpr (sizeof(wchar_t) == 2) {
            unit &= 0xFFFFu;
            // A surrogate without its partner is passed on as it is, not refused.
            if (unit >= 0xD800 && unit <= 0xDBFF && index + 1 < text.size()) {
                const auto low = static_cast<std::uint32_t>(text[index + 1]) & 0xFFFFu;
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                    ++index;
                }
            }
        }
        result.push_back(static_cast<char32_t>(unit));
    }
    return result;
}

std::wstring Utf8::toWide(std::u32string_view text) {
    std::wstring result;
    for (const char32_t value : text) {
        if constexpr (sizeof(wchar_t) == 2) {  // UTF-16 on Windows
            if (value >= 0x10000) {
                // The reverse of the pairing in fromWide(): U+1F600 leaves 0xF600, which splits
                // into 0x3D and 0x200, so D83D DE00.
                result.push_back(static_cast<wchar_t>(0xD800 + ((value - 0x10000) >> 10)));
                result.push_back(static_cast<wchar_t>(0xDC00 + ((value - 0x10000) & 0x3FF)));
                continue;
            }
        }
        result.push_back(static_cast<wchar_t>(value));
    }
    return result;
}

std::wstring Utf8::wideOf(std::string_view bytes) {
    if (const std::optional<std::u32string> text = decode(bytes)) {
        return toWide(*text);
    }
    // One bad byte sends the whole text this way: ASCII stays, and each other byte becomes its own
    // U+FFFD, even within a valid sequence.
    std::wstring result;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        result.push_back(value < 0x80 ? static_cast<wchar_t>(value) : L'\uFFFD');
    }
    return result;
}

std::string Utf8::codePoint(char32_t character) {
    // Room for the prefix, up to eight hex digits and the terminator. Four digits are the minimum,
    // so U+0041 but U+1F600.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(character));
    return buffer;
}

}  // namespace honokaze
