/*
 * Adds up the colours of a BMP's pixels straight from the file's bytes, as a slow second reading
 * to hold other decoders against. The walk first builds the palette and the pixel region, which
 * checks both ranges against the file, then goes by the compression to the row walk or the RLE
 * walk. Both fetch bytes through the checked region and turn indices into colours through the
 * palette. Nothing is kept between calls.
 */
#include "fuzz/BmpPixelWalker.h"

#include <cstddef>

#include "fuzz/FuzzCheck.h"

namespace honokaze::fuzz {

namespace {

// The bytes of one region of the file; every read is checked against it and against the file.
class Region {
public:
    Region(std::string_view file, std::uint64_t offset, std::uint64_t length)
        : file_(file), offset_(offset), length_(length) {
        // The offset is tested first, so that the subtraction cannot wrap below zero.
        require(offset <= file.size() && length <= file.size() - offset,
                "a region beyond the file's end");
    }

    std::uint8_t at(std::uint64_t pos) const {
        require(pos < length_, "a read outside the checked region");
        return static_cast<std::uint8_t>(file_[static_cast<std::size_t>(offset_ + pos)]);
    }
    std::uint64_t length() const { return length_; }

private:
    // Only a view: the file's bytes must outlive the region.
    std::string_view file_;
    std::uint64_t offset_;
    std::uint64_t length_;
};

class Palette {
public:
    Palette(std::string_view file, const BmpInfo& info)
        : table_(file, info.paletteOffset,
                 std::uint64_t{info.paletteEntries} * info.paletteEntryBytes),
          entries_(info.paletteEntries),
          entryBytes_(info.paletteEntryBytes) {}

    // Entries past the table are black, as the painting code fills the table up.
    std::uint32_t colour(std::uint32_t index) const {
        if (index >= entries_) {
            return 0;
        }
        const std::uint64_t at = std::uint64_t{index} * entryBytes_;
        // Entries hold blue, green, red in that order, so the first byte lands lowest and gives
        // 0x00RRGGBB. A fourth byte is not read.
        return table_.at(at) | (table_.at(at + 1) << 8) | (table_.at(at + 2) << 16);
    }

private:
    Region table_;
    std::uint32_t entries_;
    std::uint32_t entryBytes_;
};

// A channel of a pixel with bit fields as an 8-bit level: fewer bits widened to the nearest
// level, more cut to their top 8.
std::uint32_t level(std::uint32_t pixel, std::uint32_t mask) {
    // The mask must have a bit set, or this loop never ends, and its bits must be adjacent, as the
    // count below stops at the first gap.
    while ((mask & 1u) == 0) {
        mask >>= 1;
        pixel >>= 1;
    }
    std::uint32_t bits = 0;
    // The bound comes first because shifting by 32 is undefined for a full mask.
    while (bits < 32 && (mask >> bits & 1u) != 0) {
        ++bits;
    }
    const std::uint64_t value = pixel & mask;
    if (bits >= 8) {
        return static_cast<std::uint32_t>(value >> (bits - 8));
    }
    const std::uint64_t top = (std::uint64_t{1} << bits) - 1;
    // Adding half of top rounds to the nearest level: 16 of 5 bits gives (4080 + 15) / 31 = 132,
    // and 31 gives 255.
    return static_cast<std::uint32_t>((value * 255 + top / 2) / top);
}

std::uint64_t walkRows(const Region& pixels, const Palette& palette, const BmpInfo& info) {
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, so the stride is 12.
    require(
        info.stride ==
            (std::uint64_t{static_cast<std::uint32_t>(info.width)} * info.bitCount + 31) / 32 * 4,
        "a stride that is not the rows' length");
    require(pixels.length() == std::uint64_t{info.stride} * static_cast<std::uint32_t>(info.height),
            "pixel bytes that are not the rows");
    std::uint64_t sum = 0;
    // Rows are taken as stored, since their order does not change a sum.
    for (std::uint64_t y = 0; y < static_cast<std::uint32_t>(info.height); ++y) {
        const std::uint64_t row = y * info.stride;
        for (std::uint64_t x = 0; x < static_cast<std::uint32_t>(info.width); ++x) {
            const std::uint64_t bit = x * info.bitCount;
            std::uint32_t value = 0;
            if (info.bitCount < 8) {
                const std::uint8_t byte = pixels.at(row + bit / 8);
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 1 starts at bit 4,
                // so the shift is 0 and the low half is read.
                const unsigned shift = 8 - info.bitCount - static_cast<unsigned>(bit % 8);
                value = palette.colour((byte >> shift) & ((1u << info.bitCount) - 1));
            } else if (info.bitCount == 8) {
                value = palette.colour(pixels.at(row + x));
            } else {
                for (unsigned b = 0; b < info.bitCount / 8u; ++b) {
                    value |= static_cast<std::uint32_t>(pixels.at(row + bit / 8 + b)) << (8 * b);
                }
                // Three bytes read lowest first are already 0x00RRGGBB; other sizes need their
                // masks.
                if (info.bitCount != 24) {
                    value = level(value, info.redMask) << 16 | level(value, info.greenMask) << 8 |
                            level(value, info.blueMask);
                }
            }
            sum += value;
        }
    }
    return sum;
}

std::uint64_t walkRle(const Region& stream, const Palette& palette, const BmpInfo& info) {
    const bool fourBit = info.compression == BmpCompression::Rle4;
    const std::uint64_t width = static_cast<std::uint32_t>(info.width);
    const std::uint64_t height = static_cast<std::uint32_t>(info.height);
    // A row's bytes hold whole 32-bit words of pixels; pixels past the width are dropped.
    const std::uint64_t rowPixels = (width * info.bitCount + 31) / 32 * 32 / info.bitCount;
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::uint64_t sum = 0;
    auto paint = [&](std::uint32_t index) {
        // Checked when painting, not when moving, so a skip may leave the bitmap if nothing is
        // painted there.
        require(x < rowPixels && y < height, "a run paints outside the row's bytes");
        if (x < width) {
            sum += palette.colour(index);
        }
        ++x;
    };
    std::uint64_t pos = 0;
    // Only the end-of-bitmap code leaves the loop; a stream without one runs into the region's
    // check.
    for (;;) {
        const std::uint8_t count = stream.at(pos);
        const std::uint8_t code = stream.at(pos + 1);
        pos += 2;
        if (count > 0) {
            for (unsigned i = 0; i < count; ++i) {
                // At 4 bits the two halves alternate, high first: count 3 with code 0x12 paints 1,
                // 2, 1.
                paint(fourBit ? ((i % 2 == 0) ? code >> 4 : code & 0x0F) : code);
            }
        } else if (code == 0) {
            x = 0;
            ++y;
        } else if (code == 1) {
            require(pos == stream.length(), "the stream goes on past its end-of-bitmap code");
            return sum;
        } else if (code == 2) {
            // A skip moves right and on by rows without painting, so the pixels passed over add
            // nothing to the sum.
            x += stream.at(pos);
            y += stream.at(pos + 1);
            pos += 2;
        } else {
            for (unsigned i = 0; i < code; ++i) {
                const std::uint8_t byte = stream.at(pos + (fourBit ? i / 2 : i));
                paint(fourBit ? ((i % 2 == 0) ? byte >> 4 : byte & 0x0F) : byte);
            }
            const std::uint64_t dataBytes = fourBit ? (code + 1u) / 2u : code;
            // Literal data is padded to an even length: 5 pixels at 4 bits take 3 bytes, and pos
            // moves by 4.
            pos += (dataBytes + 1u) & ~std::uint64_t{1};
        }
    }
}

}  // namespace

std::uint64_t BmpPixelWalker::walk(std::string_view bytes, const BmpInfo& info) {
    const Palette palette(bytes, info);
    const Region pixels(bytes, info.pixelOffset, info.pixelBytes);
    const bool rle =
        info.compression == BmpCompression::Rle8 || info.compression == BmpCompression::Rle4;
    return rle ? walkRle(pixels, palette, info) : walkRows(pixels, palette, info);
}

}  // namespace honokaze::fuzz
