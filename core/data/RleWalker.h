#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace honokaze {

// The runs of an RLE8 or RLE4 stream, bottom row first, as GDI decodes them. The picture check
// walks a stream with it and the decoder paints from it, so both follow one set of rules: a
// run or a delta that leaves the picture, a literal run cut short, or data that ends before
// the end-of-bitmap code stops the walk. Runs only move on, so no pixel is visited twice.
//
// The sink hears of every run, with y counting rows from the bottom:
//     void encoded(std::uint64_t x, std::uint64_t y, std::uint8_t count, std::uint8_t code);
//     void literal(std::uint64_t x, std::uint64_t y, std::uint8_t count, const char* data);
// An encoded run paints count pixels of the index code (RLE8), or of its two nibbles in turn
// (RLE4); a literal run paints count pixels from data, one byte each (RLE8) or two (RLE4).
class RleWalker {
public:
    // The length of the stream up to and including its end-of-bitmap code, or nothing when
    // the stream breaks a rule.
    template <typename Sink>
    static std::optional<std::uint64_t> walk(std::string_view stream, std::uint64_t width,
                                             std::uint64_t height, bool fourBit, Sink& sink) {
        const std::uint64_t length = stream.size();
        const auto byteAt = [&](std::uint64_t at) {
            return static_cast<std::uint8_t>(stream[static_cast<std::size_t>(at)]);
        };
        std::uint64_t pos = 0;
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        while (length - pos >= 2) {
            const std::uint8_t count = byteAt(pos);
            const std::uint8_t code = byteAt(pos + 1);
            pos += 2;
            if (count > 0) {
                if (y >= height || x + count > width) {
                    return std::nullopt;
                }
                sink.encoded(x, y, count, code);
                x += count;
                continue;
            }
            switch (code) {
                case 0:  // end of line
                    if (y >= height) {
                        return std::nullopt;
                    }
                    x = 0;
                    ++y;
                    break;
                case 1:  // end of bitmap
                    return pos;
                case 2:  // delta: move right and up without painting
                    if (length - pos < 2) {
                        return std::nullopt;
                    }
                    x += byteAt(pos);
                    y += byteAt(pos + 1);
                    pos += 2;
                    if (x > width || y >= height) {
                        return std::nullopt;
                    }
                    break;
                default: {  // literal run of `code` pixels, padded to a 16-bit boundary
                    if (y >= height || x + code > width) {
                        return std::nullopt;
                    }
                    const std::uint64_t dataBytes = fourBit ? (code + 1u) / 2u : code;
                    const std::uint64_t padded = (dataBytes + 1u) & ~std::uint64_t{1};
                    if (length - pos < padded) {
                        return std::nullopt;
                    }
                    sink.literal(x, y, code, stream.data() + pos);
                    pos += padded;
                    x += code;
                    break;
                }
            }
        }
        return std::nullopt;
    }
};

}  // namespace honokaze
