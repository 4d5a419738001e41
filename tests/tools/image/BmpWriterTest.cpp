/*
 * Checks bitmap files byte by byte and by reading them back. drawn() makes pictures from a
 * formula, BmpWriter encodes them, and decodeRle8() turns the compressed stream back into an image
 * to compare with the source. The RLE tests call the encoder alone, while the header test writes
 * whole files in both encodings and checks headers, palette and pixels at fixed offsets.
 */
#include "tests/support/LittleEndian.h"
#include "tools/image/BmpWriter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace honokaze {
namespace {

using testsupport::i32;
using testsupport::u16;
using testsupport::u32;

// A BI_RLE8 reader as strict as the format: it throws on a run past the end of a row, a row
// closed before it is full, a delta (the writer has no use for one), a missing pad byte, and
// anything after the end-of-bitmap code or a stream that stops without one.
IndexedImage decodeRle8(const std::string& stream, int width, int height) {
    IndexedImage image(width, height, 0xEE);  // a value the writer never uses in these tests
    // The stream begins at the bottom-left pixel, as rows are stored bottom-up.
    int x = 0;
    int y = height - 1;
    std::size_t at = 0;
    // Each read goes through here, so a stream cut off at any point throws and is never read past
    // its end.
    const auto next = [&]() -> std::uint8_t {
        if (at >= stream.size()) {
            throw std::runtime_error("stream ends without end-of-bitmap");
        }
        return static_cast<std::uint8_t>(stream[at++]);
    };
    // Moves x along but never changes the row; only the end-of-line code does that. A run that
    // crosses the right edge therefore throws instead of wrapping, and y < 0 catches pixels that
    // follow a closed top row.
    const auto put = [&](std::uint8_t value) {
        if (x >= width || y < 0) {
            throw std::runtime_error("pixel outside the picture at row " + std::to_string(y));
        }
        image.set(x++, y, value);
    };
    while (true) {
        // The stream is read in pairs. A count above zero repeats the second byte; a count of zero
        // makes the second byte a code: 0 ends the row, 1 ends the bitmap, 2 is a delta, and 3 or
        // more is the length of a literal run.
        const std::uint8_t count = next();
        const std::uint8_t code = next();
        if (count > 0) {
            for (int index = 0; index < count; ++index) {
                put(code);
            }
        } else if (code == 0) {
            if (x != width) {
                throw std::runtime_error("row " + std::to_string(y) + " ends at " +
                                         std::to_string(x));
            }
            x = 0;
            --y;
        } else if (code == 1) {
            // The top row must be ended by the end-of-bitmap code alone. An end-of-line code
            // before it would already have made y -1, and this check would throw.
            if (y != 0 || x != width) {
                throw std::runtime_error("end-of-bitmap before the last pixel");
            }
            if (at != stream.size()) {
                throw std::runtime_error("bytes after end-of-bitmap");
            }
            return image;
        } else if (code == 2) {
            throw std::runtime_error("unexpected delta");
        } else {
            for (int index = 0; index < code; ++index) {
                put(next());
            }
            // Literal runs fill whole 16-bit words. Five literals are followed by one zero byte
            // (00 05, the five values, 00), six by none, and next() is called only when the length
            // is odd.
            if (code % 2 != 0 && next() != 0) {
                throw std::runtime_error("absolute run not padded with zero");
            }
        }
    }
}

// Calls pixel once for each position, from the top row down and from left to right.
IndexedImage drawn(int width, int height, const std::function<std::uint8_t(int, int)>& pixel) {
    IndexedImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.set(x, y, pixel(x, y));
        }
    }
    return image;
}

struct RleCase {
    const char* name;
    IndexedImage image;
};

// The sizes sit on the limits of the format, where a count must fit in one byte. 599 equal pixels
// need runs of 255, 255 and 89 before the odd one out; in the row of 300, neighbours differ by 7
// modulo 251, so no two match and the literals exceed one run; 262 pixels are 7 literals and a run
// of exactly 255.
std::vector<RleCase> rleCases() {
    return {
        {"OnePixel", drawn(1, 1, [](int, int) { return std::uint8_t{7}; })},
        {"PlainPaper", drawn(9, 4, [](int, int) { return std::uint8_t{0}; })},
        {"RunsLongerThan255", drawn(600, 2, [](int x, int) { return x < 599 ? 3 : 4; })},
        {"DistinctPixelsLongerThan255",
         drawn(300, 2, [](int x, int y) { return static_cast<std::uint8_t>((x * 7 + y) % 251); })},
        {"OddAbsoluteRun",
         drawn(5, 1, [](int x, int) { return static_cast<std::uint8_t>(x + 1); })},
        {"TwoPixelRow", drawn(2, 3, [](int x, int y) { return static_cast<std::uint8_t>(x + y); })},
        {"RunsOfOneAndTwo",
         drawn(13, 2,
               [](int x, int y) { return static_cast<std::uint8_t>((x / (1 + x % 2)) + y); })},
        {"LiteralThen255Run",
         drawn(262, 1, [](int x, int) { return x < 7 ? static_cast<std::uint8_t>(x + 1) : 9; })},
        // A soft-edged disc: long paper runs, an anti-aliased rim and a solid middle.
        {"AntiAliasedDisc", drawn(64, 48,
                                  [](int x, int y) {
                                      const int dx = x - 30;
                                      const int dy = y - 22;
                                      const int distance = dx * dx + dy * dy;
                                      // The rim falls evenly from 255 at a squared distance of 200
                                      // to 0 at 300; 250 gives 50 * 255 / 100 = 127.
                                      return static_cast<std::uint8_t>(
                                          distance < 200   ? 255
                                          : distance > 300 ? 0
                                                           : (300 - distance) * 255 / 100);
                                  })},
    };
}

TEST(BmpWriterTest, Rle8StreamDecodesToTheSamePixels) {
    for (const RleCase& testCase : rleCases()) {
        SCOPED_TRACE(testCase.name);
        const IndexedImage& image = testCase.image;
        const std::string stream = BmpWriter::rle8(image);
        // Declared outside the macro so that the comparison below can still see it; the assignment
        // replaces the 1 x 1 image.
        IndexedImage decoded(1, 1);
        ASSERT_NO_THROW(decoded = decodeRle8(stream, image.width(), image.height()));
        EXPECT_EQ(decoded, image);
    }
}

TEST(BmpWriterTest, Rle8CompressesLongRuns) {
    // 600 pixels of one value are three runs (255, 255, 90): six bytes and an end code.
    const IndexedImage image = drawn(600, 1, [](int, int) { return std::uint8_t{5}; });
    // The length is given because the text holds a zero byte, at which a plain literal would be
    // cut short.
    EXPECT_EQ(BmpWriter::rle8(image), std::string("\xFF\x05\xFF\x05\x5A\x05\x00\x01", 8));
}

struct HeaderCase {
    int width;
    int height;
    BmpEncoding compression;
};

// The uncompressed widths 1, 3 and 4 need 3, 1 and 0 bytes of padding, so the row rounding is
// tested on both sides of a multiple of four.
TEST(BmpWriterTest, HeadersAgreeWithTheFile) {
    // Red, green and blue differ at both ends, so channels written in the wrong order would show
    // up in the palette check.
    const Palette palette = Palette::gradient(Rgb{250, 240, 220}, Rgb{30, 20, 10});
    for (const HeaderCase& testCase :
         {HeaderCase{1, 1, BmpEncoding::Uncompressed}, HeaderCase{3, 2, BmpEncoding::Uncompressed},
          HeaderCase{4, 5, BmpEncoding::Uncompressed}, HeaderCase{7, 3, BmpEncoding::Rle8},
          HeaderCase{722, 673, BmpEncoding::Rle8}}) {
        const bool rle = testCase.compression == BmpEncoding::Rle8;
        SCOPED_TRACE(std::to_string(testCase.width) + "x" + std::to_string(testCase.height) +
                     (rle ? " RLE8" : " RGB"));
        // Steps of three pixels with the values 0, 60, 120 and 180, shifted by one pixel in each
        // row: there are runs to compress, and rows in the wrong order do not match.
        const IndexedImage image = drawn(testCase.width, testCase.height, [](int x, int y) {
            return static_cast<std::uint8_t>((x / 3 + y) % 4 * 60);
        });
        const std::string file = BmpWriter::write(image, palette, testCase.compression);

        // The reads below use fixed offsets up to the end of the palette, so a shorter file must
        // stop the test first.
        ASSERT_GE(file.size(), 1078u);
        EXPECT_EQ(file.substr(0, 2), "BM");
        EXPECT_EQ(u32(file, 2), file.size());  // bfSize
        EXPECT_EQ(u16(file, 6), 0);
        EXPECT_EQ(u16(file, 8), 0);
        EXPECT_EQ(u32(file, 10), 1078u);  // bfOffBits: 14 + 40 + 256 * 4
        EXPECT_EQ(u32(file, 14), 40u);    // BITMAPINFOHEADER
        EXPECT_EQ(i32(file, 18), testCase.width);
        EXPECT_EQ(i32(file, 22), testCase.height);  // positive: bottom-up
        EXPECT_EQ(u16(file, 26), 1);
        EXPECT_EQ(u16(file, 28), 8);
        // The compression field: 1 is BI_RLE8 and 0 is BI_RGB.
        EXPECT_EQ(u32(file, 30), rle ? 1u : 0u);
        EXPECT_EQ(u32(file, 34), file.size() - 1078);  // biSizeImage
        // The horizontal and then the vertical resolution in pixels per metre; 2835 is 72 per
        // inch.
        EXPECT_EQ(i32(file, 38), 2835);
        EXPECT_EQ(i32(file, 42), 2835);
        // The number of palette colours used, followed by the number of important ones, where 0
        // means all of them.
        EXPECT_EQ(u32(file, 46), 256u);
        EXPECT_EQ(u32(file, 50), 0u);
        for (std::size_t index = 0; index < Palette::kSize; ++index) {
            // The palette starts after the two headers (14 + 40 bytes). Each entry has four bytes
            // in the order blue, green, red, zero, so entry 2 is at 62.
            const std::size_t at = 54 + 4 * index;
            ASSERT_EQ(static_cast<unsigned char>(file[at]), palette[index].blue) << index;
            ASSERT_EQ(static_cast<unsigned char>(file[at + 1]), palette[index].green) << index;
            ASSERT_EQ(static_cast<unsigned char>(file[at + 2]), palette[index].red) << index;
            ASSERT_EQ(file[at + 3], '\0') << index;
        }

        const std::string pixels = file.substr(1078);
        if (rle) {
            EXPECT_EQ(decodeRle8(pixels, testCase.width, testCase.height), image);
            continue;
        }
        // Rows are rounded up to a multiple of four bytes: a width of 3 gives 4, and 4 stays 4.
        const std::size_t stride = (static_cast<std::size_t>(testCase.width) + 3) / 4 * 4;
        ASSERT_EQ(pixels.size(), stride * static_cast<std::size_t>(testCase.height));
        for (int y = 0; y < testCase.height; ++y) {
            // The picture's top row comes last in the file. With a height of 5 and a stride of 4,
            // y = 0 is found at 16 and y = 4 at 0.
            const std::size_t row = static_cast<std::size_t>(testCase.height - 1 - y) * stride;
            for (int x = 0; x < testCase.width; ++x) {
                EXPECT_EQ(static_cast<unsigned char>(pixels[row + static_cast<std::size_t>(x)]),
                          image.at(x, y));
            }
            for (std::size_t pad = static_cast<std::size_t>(testCase.width); pad < stride; ++pad) {
                EXPECT_EQ(pixels[row + pad], '\0');
            }
        }
    }
}

}  // namespace
}  // namespace honokaze
