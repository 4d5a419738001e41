#pragma once

#include <cstdint>
#include <string>

#include "tools/image/ByteBuffer.h"
#include "tools/image/IndexedImage.h"
#include "tools/image/Palette.h"

namespace honokaze {

enum class BmpEncoding {
    Uncompressed,  // BI_RGB: rows bottom-up, each padded to four bytes
    Rle8,          // BI_RLE8: run-length coded rows, bottom-up
};

// Writes 8-bit palette pictures as Windows BMP files with a BITMAPINFOHEADER. The output holds
// nothing but the picture (no time, no host detail), so equal pictures give equal files.
class BmpWriter {
public:
    static constexpr std::uint32_t kFileHeaderSize = 14;
    static constexpr std::uint32_t kInfoHeaderSize = 40;
    static constexpr std::uint32_t kPaletteSize = 4 * Palette::kSize;
    static constexpr std::uint32_t kPixelOffset = kFileHeaderSize + kInfoHeaderSize + kPaletteSize;
    static constexpr std::int32_t kPixelsPerMetre = 2835;  // 72 dots per inch
    static constexpr std::uint32_t kBiRgb = 0;
    static constexpr std::uint32_t kBiRle8 = 1;

    static std::string write(const IndexedImage& image, const Palette& palette,
                             BmpEncoding encoding);

    // The pixel rows as BI_RGB stores them: bottom row first, each padded with zeros.
    static std::string uncompressedRows(const IndexedImage& image);
    // The BI_RLE8 stream: bottom row first, runs of at most 255, absolute runs of 3 to 255
    // pixels padded to an even length, an end-of-line after each row but the last and an
    // end-of-bitmap after the last.
    static std::string rle8(const IndexedImage& image);

    // The 40-byte BITMAPINFOHEADER; the icon writer shares it.
    static void appendInfoHeader(ByteBuffer& out, std::int32_t width, std::int32_t height,
                                 std::uint32_t compression, std::uint32_t imageSize,
                                 std::int32_t pixelsPerMetre, std::uint32_t coloursUsed,
                                 std::uint16_t bitsPerPixel = 8);
    // The palette as RGBQUAD entries (blue, green, red, zero).
    static void appendPalette(ByteBuffer& out, const Palette& palette);
};

}  // namespace honokaze
