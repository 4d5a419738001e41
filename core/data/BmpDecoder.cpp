/*
 * Turns 8-bit pictures into top-down rows of palette indices. decodeIndexed holds the layout
 * against the bytes, sizes the target, then either copies uncompressed rows or lets RleWalker
 * drive IndexedRows, which paints the runs straight into the target. The colour table is read
 * separately, so the caller joins indices and colours.
 */
#include "core/data/BmpDecoder.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "core/data/RleWalker.h"

namespace honokaze {

namespace {

// Paints the runs of an RLE8 stream into top-down rows.
class IndexedRows {
public:
    IndexedRows(std::uint8_t* pixels, std::uint64_t width, std::uint64_t height)
        : pixels_(pixels), width_(width), height_(height) {}

    void encoded(std::uint64_t x, std::uint64_t y, std::uint8_t count, std::uint8_t index) {
        std::uint8_t* to = at(x, y);
        if (count < 8) {
            std::fill_n(to, count, index);
            return;
        }
        // Sixteen bytes a store, the last one overlapping: a memset the compiler makes of a
        // short run is a string instruction whose start costs more than the run.
        const std::uint64_t word = 0x0101010101010101u * index;
        const std::uint64_t pair[2] = {word, word};
        // The two stores overlap inside the run: count 11 writes bytes 0 to 7, then 3 to 10.
        if (count < 16) {
            std::memcpy(to, &word, 8);
            std::memcpy(to + count - 8, &word, 8);
            return;
        }
        // Leaves the last 1 to 16 bytes to the store after the loop: count 40 stores at 0 and 16,
        // then at 24.
        for (std::size_t i = 0; i + 16 < count; i += 16) {
            std::memcpy(to + i, pair, 16);
        }
        std::memcpy(to + count - 16, pair, 16);
    }
    void literal(std::uint64_t x, std::uint64_t y, std::uint8_t count, const char* data) {
        std::copy_n(data, count, at(x, y));
    }

private:
    std::uint8_t* at(std::uint64_t x, std::uint64_t y) const {
        // Row 0 of the stream is the bottom one: with height 10, y 0 lands in row 9.
        return pixels_ + static_cast<std::size_t>((height_ - 1 - y) * width_ + x);
    }

    std::uint8_t* pixels_;
    std::uint64_t width_;
    std::uint64_t height_;
};

}  // namespace

bool BmpDecoder::decodesIndexed(const BmpInfo& info) {
    return info.bitCount == 8 &&
           (info.compression == BmpCompression::Rgb || info.compression == BmpCompression::Rle8);
}

BmpDecoder::Palette BmpDecoder::palette(std::string_view bytes, const BmpInfo& info) {
    Palette colours{};
    // Keeps the writes inside the array, as the optional table of a deeper picture can count more
    // entries.
    const std::uint32_t entries = std::min<std::uint32_t>(info.paletteEntries, 256);
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::size_t at = info.paletteOffset + std::size_t{i} * info.paletteEntryBytes;
        const auto byte = [&](std::size_t offset) {
            return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + offset]));
        };
        colours[i] = (byte(2) << 16) | (byte(1) << 8) | byte(0);
    }
    return colours;
}

void BmpDecoder::decodeIndexed(std::string_view bytes, const BmpInfo& info, std::uint8_t background,
                               std::vector<std::uint8_t>& pixels) {
    // The offset is tested first, so that the subtraction cannot wrap around.
    if (!decodesIndexed(info) || info.width <= 0 || info.height <= 0 ||
        info.pixelOffset > bytes.size() || info.pixelBytes > bytes.size() - info.pixelOffset) {
        throw std::invalid_argument("not a checked 8-bpp picture");
    }
    const auto width = static_cast<std::size_t>(info.width);
    const auto height = static_cast<std::size_t>(info.height);
    pixels.resize(width * height);
    const std::string_view data = bytes.substr(info.pixelOffset, info.pixelBytes);

    if (info.compression == BmpCompression::Rgb) {
        // As width is above zero, the stride test also keeps a zero divisor from the division.
        if (info.stride < width || data.size() / info.stride < height) {
            throw std::invalid_argument("rows beyond the pixel data");
        }
        for (std::size_t row = 0; row < height; ++row) {
            const std::size_t to = info.topDown ? row : height - 1 - row;
            std::memcpy(pixels.data() + to * width, data.data() + row * info.stride, width);
        }
        return;
    }
    // A reused vector keeps old indices through resize, which would show wherever the stream skips
    // pixels.
    if (!info.paintsEveryPixel) {
        std::fill(pixels.begin(), pixels.end(), background);
    }
    IndexedRows rows(pixels.data(), width, height);
    if (!RleWalker::walk(data, width, height, false, rows)) {
        throw std::invalid_argument("a broken RLE stream");
    }
}

}  // namespace honokaze
