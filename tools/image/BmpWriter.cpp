/*
 * Builds a BMP file in memory from an indexed image and its palette, with plain or RLE8 rows.
 * write encodes the pixels first, because the headers state their size, then appends file header,
 * info header, palette and pixels in that order. In rle8, pixels without a run of their own wait
 * in a buffer that flushLiteral empties before the next encoded run and at the end of each row.
 */
#include "tools/image/BmpWriter.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace honokaze {

namespace {

// A run's length is stored in a single byte.
constexpr std::size_t kMaxRun = 255;
// Shorter runs are cheaper inside an absolute run than as runs of their own.
constexpr std::size_t kShortestEncodedRun = 3;
// After a zero byte, RLE8 reads 0, 1 and 2 as end of line, end of bitmap and delta, so an absolute
// run cannot be shorter than three.
constexpr std::size_t kShortestAbsoluteRun = 3;

// Rounds a row up to a multiple of four bytes, as BMP rows require: 5 becomes 8, and 8 stays 8.
std::size_t rowStride(int width) {
    return (static_cast<std::size_t>(width) + 3) / 4 * 4;
}

// Pixels that are not worth a run of their own, written as absolute runs where that is
// allowed (three or more) and as runs of one otherwise.
void flushLiteral(ByteBuffer& out, std::vector<std::uint8_t>& literal) {
    std::size_t start = 0;
    while (start < literal.size()) {
        // 257 pixels give one absolute run of 255 with a padding byte, then two runs of one.
        const std::size_t count = std::min(kMaxRun, literal.size() - start);
        if (count >= kShortestAbsoluteRun) {
            out.appendByte(0);
            out.appendByte(static_cast<std::uint8_t>(count));
            for (std::size_t index = 0; index < count; ++index) {
                out.appendByte(literal[start + index]);
            }
            if (count % 2 != 0) {
                out.appendByte(0);  // absolute runs end on a 16-bit boundary
            }
        } else {
            for (std::size_t index = 0; index < count; ++index) {
                out.appendByte(1);
                out.appendByte(literal[start + index]);
            }
        }
        start += count;
    }
    // The caller goes on filling the same buffer, so pixels left here would be written twice.
    literal.clear();
}

}  // namespace

// The order and widths of the fields are those of BITMAPINFOHEADER and add up to 40 bytes.
void BmpWriter::appendInfoHeader(ByteBuffer& out, std::int32_t width, std::int32_t height,
                                 std::uint32_t compression, std::uint32_t imageSize,
                                 std::int32_t pixelsPerMetre, std::uint32_t coloursUsed,
                                 std::uint16_t bitsPerPixel) {
    out.appendU32(kInfoHeaderSize);
    out.appendI32(width);
    out.appendI32(height);  // positive: bottom-up rows
    out.appendU16(1);       // planes
    out.appendU16(bitsPerPixel);
    out.appendU32(compression);
    out.appendU32(imageSize);
    out.appendI32(pixelsPerMetre);
    out.appendI32(pixelsPerMetre);
    out.appendU32(coloursUsed);
    out.appendU32(0);  // all colours important
}

void BmpWriter::appendPalette(ByteBuffer& out, const Palette& palette) {
    for (const Rgb& colour : palette.entries()) {
        // Palette entries are stored blue first, with a fourth byte that is reserved and zero.
        out.appendByte(colour.blue);
        out.appendByte(colour.green);
        out.appendByte(colour.red);
        out.appendByte(0);
    }
}

std::string BmpWriter::uncompressedRows(const IndexedImage& image) {
    const std::size_t stride = rowStride(image.width());
    std::string rows;
    rows.reserve(stride * static_cast<std::size_t>(image.height()));
    // The positive height in the header promises the bottom row first, so y counts down.
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            rows.push_back(static_cast<char>(image.at(x, y)));
        }
        // Pads the row to its stride with zero to three bytes.
        rows.append(stride - static_cast<std::size_t>(image.width()), '\0');
    }
    return rows;
}

// A row 1 2 2 3 3 3 3 gathers 1 2 2 as literals, written 00 03 01 02 02 00, then the run 04 03,
// then the row's end marker.
std::string BmpWriter::rle8(const IndexedImage& image) {
    ByteBuffer out;
    std::vector<std::uint8_t> literal;
    for (int y = image.height() - 1; y >= 0; --y) {
        int x = 0;
        while (x < image.width()) {
            const std::uint8_t value = image.at(x, y);
            std::size_t run = 1;
            // The cap splits long runs: 300 equal pixels give one of 255 and one of 45.
            while (x + static_cast<int>(run) < image.width() && run < kMaxRun &&
                   image.at(x + static_cast<int>(run), y) == value) {
                ++run;
            }
            if (run >= kShortestEncodedRun) {
                // The waiting pixels lie to the left of this run, so they must be written before
                // it.
                flushLiteral(out, literal);
                out.appendByte(static_cast<std::uint8_t>(run));
                out.appendByte(value);
            } else {
                literal.insert(literal.end(), run, value);
            }
            x += static_cast<int>(run);
        }
        // Must come before the marker, or the row's last pixels would land in the next row.
        flushLiteral(out, literal);
        out.appendByte(0);
        out.appendByte(y == 0 ? 1 : 0);  // end of bitmap after the last row, else end of line
    }
    return out.release();
}

std::string BmpWriter::write(const IndexedImage& image, const Palette& palette,
                             BmpEncoding encoding) {
    const bool rle = encoding == BmpEncoding::Rle8;
    const std::string pixels = rle ? rle8(image) : uncompressedRows(image);
    const auto imageSize = static_cast<std::uint32_t>(pixels.size());

    ByteBuffer out;
    out.appendBytes("BM");
    out.appendU32(kPixelOffset + imageSize);
    out.appendU16(0);
    out.appendU16(0);
    // Must equal the bytes appended before the pixels: 14 of file header, the info header and four
    // for each palette entry.
    out.appendU32(kPixelOffset);
    appendInfoHeader(out, image.width(), image.height(), rle ? kBiRle8 : kBiRgb, imageSize,
                     kPixelsPerMetre, static_cast<std::uint32_t>(Palette::kSize));
    appendPalette(out, palette);
    out.appendBytes(pixels);
    return out.release();
}

}  // namespace honokaze
