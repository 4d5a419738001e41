/*
 * Builds BMP files byte by byte in memory and returns them as strings. Each builder settles how
 * many bytes its pixels take, has headers() write the file and info headers with that count, then
 * appends the colour table or bit masks and the pixels. The headers are written first but depend
 * on what follows, so the sizes passed must match the bytes appended; the broken pictures depart
 * from a sound one in one chosen place.
 */
#include "tests/reliability/PictureFiles.h"

namespace honokaze::testsupport {

namespace {

// Low byte first, as BMP stores numbers: 0xF800 becomes 00 F8. Bits above the sixteenth are
// dropped.
void put16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A colour table entry runs blue, green, red, zero, the reverse of the byte order in a COLORREF.
void putQuad(std::string& out, COLORREF colour) {
    out.push_back(static_cast<char>(GetBValue(colour)));
    out.push_back(static_cast<char>(GetGValue(colour)));
    out.push_back(static_cast<char>(GetRValue(colour)));
    out.push_back('\0');
}

}  // namespace

// The caller must append exactly extraBytes before the pixels, since the pixel offset counts them:
// rle4 passes 8 for its two colours, which puts the pixels at 14 + 40 + 8 = 62.
std::string PictureFiles::headers(int width, int height, std::uint16_t bitCount,
                                  std::uint32_t compression, std::uint32_t colorsUsed,
                                  std::uint32_t extraBytes, std::uint32_t pixelBytes) {
    std::string out = "BM";
    put32(out, 14 + 40 + extraBytes + pixelBytes);
    put32(out, 0);
    put32(out, 14 + 40 + extraBytes);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, bitCount);
    put32(out, compression);
    // RLE rows vary in length, so their total cannot be worked out from width and height and has
    // to be stated; the other formats leave it 0.
    put32(out, compression == BI_RLE4 || compression == BI_RLE8 ? pixelBytes : 0);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, colorsUsed);
    put32(out, 0);
    return out;
}

std::string PictureFiles::bitfields565(COLORREF colour, int width, int height) {
    // Rows are padded to a multiple of four bytes: a width of 3 takes 6 bytes and gets (6 + 3) &
    // ~3 = 8.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 2 + 3) & ~3u;
    std::string out = headers(width, height, 16, BI_BITFIELDS, 0, 12,
                              stride * static_cast<std::uint32_t>(height));
    put32(out, 0xF800);
    put32(out, 0x07E0);
    put32(out, 0x001F);
    // Keeps the top 5, 6 and 5 bits of red, green and blue, placed to fit the masks above; pure
    // red gives 31 << 11 = 0xF800.
    const std::uint32_t pixel = ((GetRValue(colour) >> 3) << 11) | ((GetGValue(colour) >> 2) << 5) |
                                (GetBValue(colour) >> 3);
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            put16(row, pixel);
        }
        row.resize(stride, '\0');
        out += row;
    }
    return out;
}

std::string PictureFiles::rle4(COLORREF colour, int width, int height) {
    std::string pixels;
    for (int y = 0; y < height; ++y) {
        // A run's length is held in one byte, so wide rows are split: 300 pixels become runs of
        // 254 and 46.
        for (int left = width; left > 0;) {
            const int run = left < 254 ? left : 254;
            pixels.push_back(static_cast<char>(run));
            pixels.push_back(static_cast<char>(0x11));  // colour 1 in both nibbles
            left -= run;
        }
        // The length is given explicitly because the literal starts with a zero byte, which would
        // otherwise end the string at once.
        pixels += std::string("\0\0", 2);  // end of line
    }
    pixels += std::string("\0\1", 2);  // end of bitmap
    // The headers can only be made now, when the length of the encoded pixels is known.
    std::string out =
        headers(width, height, 4, BI_RLE4, 2, 8, static_cast<std::uint32_t>(pixels.size()));
    putQuad(out, RGB(0, 0, 0));
    putQuad(out, colour);
    return out + pixels;
}

std::string PictureFiles::rle8IntoThePadding(COLORREF colour, int width, int height) {
    std::string pixels;
    for (int y = 0; y < height; ++y) {
        // The width is rounded up to a multiple of four, so a row of 5 pixels is encoded as a run
        // of 8; a width of 4 has no padding and encodes as usual.
        for (int left = (width + 3) & ~3; left > 0;) {
            const int run = left < 254 ? left : 254;
            pixels.push_back(static_cast<char>(run));
            pixels.push_back('\1');
            left -= run;
        }
        pixels += std::string("\0\0", 2);  // end of line
    }
    pixels += std::string("\0\1", 2);  // end of bitmap
    std::string out =
        headers(width, height, 8, BI_RLE8, 2, 8, static_cast<std::uint32_t>(pixels.size()));
    putQuad(out, RGB(0, 0, 0));
    putQuad(out, colour);
    return out + pixels;
}

std::string PictureFiles::rgb24(COLORREF colour, int width, int height) {
    // Three bytes per pixel rarely end on a four-byte boundary: a width of 5 takes 15 bytes and is
    // padded to 16.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    std::string out =
        headers(width, height, 24, BI_RGB, 0, 0, stride * static_cast<std::uint32_t>(height));
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            row += {static_cast<char>(GetBValue(colour)), static_cast<char>(GetGValue(colour)),
                    static_cast<char>(GetRValue(colour))};
        }
        row.resize(stride, '\0');
        out += row;
    }
    return out;
}

std::string PictureFiles::argb32(COLORREF colour, int width, int height) {
    // Four-byte pixels keep each row aligned, so no padding is added.
    const std::uint32_t rowBytes = static_cast<std::uint32_t>(width) * 4;
    std::string out = headers(width, height, 32, BI_BITFIELDS, 0, 16,
                              rowBytes * static_cast<std::uint32_t>(height));
    put32(out, 0x00FF0000);
    put32(out, 0x0000FF00);
    put32(out, 0x000000FF);
    put32(out, 0xFF000000);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Integer steps down from 255: a width of 4 gives 255, 192, 128 and 64, so the last
            // column is still above 0. The colour itself is not scaled by alpha.
            const std::uint32_t alpha =
                255u - 255u * static_cast<std::uint32_t>(x) / static_cast<std::uint32_t>(width);
            put32(out, alpha << 24 | static_cast<std::uint32_t>(GetRValue(colour)) << 16 |
                           static_cast<std::uint32_t>(GetGValue(colour)) << 8 | GetBValue(colour));
        }
    }
    return out;
}

// After the overlong run come an end of line and an end of bitmap, so the second row gets no data.
std::string PictureFiles::runPastTheRow() {
    const std::string pixels("\x05\x01\x00\x00\x00\x01", 6);  // five pixels into a row of four
    std::string out = headers(4, 2, 8, BI_RLE8, 2, 8, static_cast<std::uint32_t>(pixels.size()));
    putQuad(out, RGB(0, 0, 0));
    putQuad(out, RGB(255, 255, 255));
    return out + pixels;
}

// The file size field is computed from the 12 bytes really present, so only the claimed width and
// height disagree with the content.
std::string PictureFiles::claimingSize(int width, int height) {
    return headers(width, height, 24, BI_RGB, 0, 0, 12) + std::string(12, '\x7F');
}

// Four rows of 12 bytes make the 48 pixel bytes, so everything but the header size is consistent.
std::string PictureFiles::badHeaderSize() {
    std::string out = headers(4, 4, 24, BI_RGB, 0, 0, 48) + std::string(48, '\x20');
    // Offset 14 is the low byte of the info header's size field, right after the file header; its
    // other three bytes are already 0.
    out[14] = 41;  // between the 40-byte header and the next known size
    return out;
}

}  // namespace honokaze::testsupport
