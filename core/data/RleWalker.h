#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace honokaze {

// The runs of an RLE8 or RLE4 stream, bottom row first, as other decoders read them. The
// picture check walks a stream with it and the decoder paints from it, so both follow one set
// of rules: a run or a delta that leaves the row's bytes (its width rounded up to whole 32-bit
// words, as uncompressed rows are stored), a literal run cut short, or data that ends before
// the end-of-bitmap code stops the walk. Writers encode the padding of a row as pixels (one
// writes runs up to x = 724 in a row of 722): the pixels of a run past the width but inside
// the row's bytes are dropped. Runs only move on, so no pixel is visited twice.
//
// The sink hears of every run's pixels inside the width, with y counting rows from the bottom:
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
        // Pixels a row holds, its padding included: 4 bytes of 4 or 8 pixels at a time.
        const std::uint64_t rowPixels =
            fourBit ? (width + 7u) & ~std::uint64_t{7} : (width + 3u) & ~std::uint64_t{3};
        // Of count pixels from x, those inside the width.
        const auto shown = [&](std::uint64_t x, std::uint8_t count) {
            return static_cast<std::uint8_t>(
                x >= width ? 0 : std::min<std::uint64_t>(count, width - x));
        };
        std::uint64_t pos = 0;
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        while (length - pos >= 2) {
            const std::uint8_t count = byteAt(pos);
            const std::uint8_t code = byteAt(pos + 1);
            pos += 2;
            if (count > 0) {
                if (y >= height || x + count > rowPixels) {
                    return std::nullopt;
                }
                if (const std::uint8_t inside = shown(x, count)) {
                    sink.encoded(x, y, inside, code);
                }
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
                    if (x > rowPixels || y >= height) {
                        return std::nullopt;
                    }
                    break;
                default: {  // literal run of `code` pixels, padded to a 16-bit boundary
                    if (y >= height || x + code > rowPixels) {
                        return std::nullopt;
                    }
                    const std::uint64_t dataBytes = fourBit ? (code + 1u) / 2u : code;
                    const std::uint64_t padded = (dataBytes + 1u) & ~std::uint64_t{1};
                    if (length - pos < padded) {
                        return std::nullopt;
                    }
                    if (const std::uint8_t inside = shown(x, code)) {
                        sink.literal(x, y, inside, stream.data() + pos);
                    }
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
