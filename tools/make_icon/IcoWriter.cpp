#include "IcoWriter.h"

#include <stdexcept>

#include "BmpWriter.h"
#include "ByteBuffer.h"

namespace honokaze {

std::string IcoWriter::write(const Icon& icon) {
    const int width = icon.pixels.width();
    const int height = icon.pixels.height();
    if (width > 256 || height > 256) {
        throw std::invalid_argument("an icon image is at most 256 pixels a side");
    }
    const std::string colourRows = BmpWriter::uncompressedRows(icon.pixels);
    const std::size_t maskStride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    const std::size_t maskSize = maskStride * static_cast<std::size_t>(height);
    const auto imageSize = static_cast<std::uint32_t>(colourRows.size() + maskSize);
    const std::uint32_t resourceSize =
        BmpWriter::kInfoHeaderSize + BmpWriter::kPaletteSize + imageSize;

    ByteBuffer out;
    out.appendU16(0);  // reserved
    out.appendU16(1);  // an icon, not a cursor
    out.appendU16(1);  // one image
    // 256 is written as 0 in the one-byte size fields; so is a full 256-colour palette.
    out.appendByte(static_cast<std::uint8_t>(width & 0xFF));
    out.appendByte(static_cast<std::uint8_t>(height & 0xFF));
    out.appendByte(0);
    out.appendByte(0);
    out.appendU16(1);  // planes
    out.appendU16(8);  // bits per pixel
    out.appendU32(resourceSize);
    out.appendU32(kDirectorySize);

    BmpWriter::appendInfoHeader(out, width, 2 * height, BmpWriter::kBiRgb, imageSize, 0, 0);
    BmpWriter::appendPalette(out, icon.palette);
    out.appendBytes(colourRows);
    for (int y = height - 1; y >= 0; --y) {
        std::string row(maskStride, '\0');
        for (int x = 0; x < width; ++x) {
            if (icon.isTransparent(x, y)) {
                row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
            }
        }
        out.appendBytes(row);
    }
    return out.release();
}

}  // namespace honokaze
