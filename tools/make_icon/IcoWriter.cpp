/*
 * Builds an icon file in two passes. Each picture is first encoded into an Image, whose bytes are
 * that picture's complete data; then the directory is written and the data blocks follow. The
 * encoding has to come first, because a directory entry states the byte size and file offset of
 * its image. palettedImage and trueColourImage choose the layout, and their bitmap forms share
 * maskRows for the 1-bit mask.
 */
#include "tools/make_icon/IcoWriter.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "tools/image/BmpWriter.h"
#include "tools/image/ByteBuffer.h"
#include "tools/make_icon/PngWriter.h"

namespace honokaze {

namespace {

// These two must match what write puts out: three 16-bit fields make 6 bytes, and four single
// bytes, two 16-bit and two 32-bit fields make 16.
constexpr std::uint32_t kHeaderSize = 6;
constexpr std::uint32_t kEntrySize = 16;

// One image as the file stores it, with what its directory entry says of it.
struct Image {
    int width = 0;
    int height = 0;
    std::uint16_t bitsPerPixel = 0;
    std::string bytes;
};

void checkSize(int width, int height) {
    if (width > IcoWriter::kLargestImage || height > IcoWriter::kLargestImage) {
        throw std::invalid_argument("an icon image is at most 256 pixels a side");
    }
}

// The AND mask, bottom-up: a set bit for a see-through pixel.
std::string maskRows(int width, int height, const auto& isTransparent) {
    // Mask rows are padded to four bytes: a width of 20 gives 51 / 32 * 4 = 4 bytes, a width of 40
    // gives 71 / 32 * 4 = 8.
    const std::size_t stride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    std::string rows;
    for (int y = height - 1; y >= 0; --y) {
        std::string row(stride, '\0');
        for (int x = 0; x < width; ++x) {
            if (isTransparent(x, y)) {
                // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x20 in byte 1.
                row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
            }
        }
        rows += row;
    }
    return rows;
}

Image palettedImage(const Icon& icon) {
    const int width = icon.pixels.width();
    const int height = icon.pixels.height();
    checkSize(width, height);
    const std::string colourRows = BmpWriter::uncompressedRows(icon.pixels);
    const std::string mask =
        maskRows(width, height, [&](int x, int y) { return icon.isTransparent(x, y); });
    ByteBuffer out;
    // The doubled height belongs to this header alone; the returned Image keeps the real height
    // for the directory. The last zero, coloursUsed, means the full 256 colours at 8 bits.
    BmpWriter::appendInfoHeader(out, width, 2 * height, BmpWriter::kBiRgb,
                                static_cast<std::uint32_t>(colourRows.size() + mask.size()), 0, 0);
    BmpWriter::appendPalette(out, icon.palette);
    out.appendBytes(colourRows);
    out.appendBytes(mask);
    return Image{width, height, 8, out.release()};
}

Image trueColourImage(const TrueColourImage& image) {
    checkSize(image.width, image.height);
    // One side over the limit is enough: 64 x 64 is still a bitmap, 65 x 64 becomes a PNG. That
    // form returns early because it carries its own header and needs no mask.
    if (image.width > IcoWriter::kLargestBitmap || image.height > IcoWriter::kLargestBitmap) {
        return Image{image.width, image.height, 32, PngWriter::write(image)};
    }
    std::string colourRows;
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const TrueColourImage::Pixel& pixel = image.at(x, y);
            // At four bytes a pixel each row is already a multiple of four long, so no padding is
            // added.
            colourRows += {static_cast<char>(pixel.blue), static_cast<char>(pixel.green),
                           static_cast<char>(pixel.red), static_cast<char>(pixel.alpha)};
        }
    }
    // Windows draws a 32-bit image by its alpha; the mask serves where it does not.
    const std::string mask = maskRows(image.width, image.height,
                                      [&](int x, int y) { return image.at(x, y).alpha == 0; });
    ByteBuffer out;
    BmpWriter::appendInfoHeader(out, image.width, 2 * image.height, BmpWriter::kBiRgb,
                                static_cast<std::uint32_t>(colourRows.size() + mask.size()), 0, 0,
                                32);
    out.appendBytes(colourRows);
    out.appendBytes(mask);
    return Image{image.width, image.height, 32, out.release()};
}

}  // namespace

std::string IcoWriter::write(const Icon& paletted, const std::vector<TrueColourImage>& trueColour) {
    std::vector<Image> images = {palettedImage(paletted)};
    for (const TrueColourImage& image : trueColour) {
        images.push_back(trueColourImage(image));
    }

    ByteBuffer out;
    out.appendU16(0);  // reserved
    out.appendU16(1);  // an icon, not a cursor
    out.appendU16(static_cast<std::uint16_t>(images.size()));
    // The first image starts right after the directory: with 9 images, at 6 + 16 * 9 = 150.
    auto offset = static_cast<std::uint32_t>(kHeaderSize + kEntrySize * images.size());
    for (const Image& image : images) {
        // 256 is written as 0 in the one-byte size fields; so is a full 256-colour palette,
        // and a 32-bit image has none.
        out.appendByte(static_cast<std::uint8_t>(image.width & 0xFF));
        out.appendByte(static_cast<std::uint8_t>(image.height & 0xFF));
        out.appendByte(0);
        out.appendByte(0);
        out.appendU16(1);  // planes
        out.appendU16(image.bitsPerPixel);
        out.appendU32(static_cast<std::uint32_t>(image.bytes.size()));
        out.appendU32(offset);
        // Each offset is the previous one plus the previous size, so nothing may be put between
        // the images.
        offset += static_cast<std::uint32_t>(image.bytes.size());
    }
    // Same order as the entries, or the offsets would point at the wrong images.
    for (const Image& image : images) {
        out.appendBytes(image.bytes);
    }
    return out.release();
}

}  // namespace honokaze
