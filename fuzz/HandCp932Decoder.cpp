/*
 * Turns code page 932 bytes into wide characters by range checks and arithmetic. decode() walks
 * the text once: isLeadByte() decides whether a byte opens a pair, singleByte() maps it if not,
 * and isTrailByte() checks the second byte if so. The first byte that fits neither form refuses
 * the whole text, with no partial result.
 */
#include "fuzz/HandCp932Decoder.h"

#include <cstddef>

namespace honokaze::fuzz {

namespace {

// Windows maps these single bytes, which are neither ASCII nor katakana, to fixed characters.
std::optional<wchar_t> singleByte(unsigned char byte) {
    if (byte <= 0x80) {
        return static_cast<wchar_t>(byte);
    }
    if (byte == 0xA0) {
        return static_cast<wchar_t>(0xF8F0);
    }
    if (byte >= 0xA1 && byte <= 0xDF) {
        // For example 0xB1 gives 0xFF61 + 0x10 = U+FF71.
        return static_cast<wchar_t>(0xFF61 + (byte - 0xA1));
    }
    if (byte >= 0xFD) {
        return static_cast<wchar_t>(0xF8F1 + (byte - 0xFD));
    }
    // Only lead bytes get here, and decode() has taken those out before it calls.
    return std::nullopt;
}

}  // namespace

bool HandCp932Decoder::isLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool HandCp932Decoder::isTrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

std::optional<std::wstring> HandCp932Decoder::decode(std::string_view bytes) const {
    std::wstring text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (!isLeadByte(byte)) {
            const std::optional<wchar_t> c = singleByte(byte);
            if (!c) {
                return std::nullopt;
            }
            text.push_back(*c);
            continue;
        }
        if (at + 1 == bytes.size()) {
            return std::nullopt;  // a lead byte cut off at the end of the line
        }
        const auto trail = static_cast<unsigned char>(bytes[++at]);
        if (!isTrailByte(trail)) {
            return std::nullopt;
        }
        if (byte >= 0xF0 && byte <= 0xF9) {
            // Trail 0x7F does not exist, so cells after it move down by one: 0x7E is cell 62 and
            // 0x80 is cell 63.
            const int cell = trail - 0x40 - (trail >= 0x80 ? 1 : 0);  // 0 to 187
            // The last pair, F9FC, gives 0xE000 + 9 * 188 + 187 = U+E757.
            text.push_back(static_cast<wchar_t>(0xE000 + (byte - 0xF0) * 188 + cell));
        } else {
            text.push_back(static_cast<wchar_t>(kPairBase + (byte << 8) + trail));
        }
    }
    return text;
}

}  // namespace honokaze::fuzz
