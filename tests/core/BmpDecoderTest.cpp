/*
 * Builds small bitmap files in memory, lets BmpInspector lay them out and checks what BmpDecoder
 * makes of them: palette indices, the colour table and refusals. The decoder works from the
 * inspector's BmpInfo, so each test goes through checked() first. In the rle() lists a pair is a
 * count and an index; after a zero count, 0 ends the line, 1 ends the bitmap, 2 moves by the next
 * two bytes, and a larger number starts a literal run of that length.
 */
#include "core/data/BmpDecoder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tests/support/BmpBuilder.h"

namespace honokaze {
namespace {

using testsupport::BmpBuilder;
using testsupport::rle;
using testsupport::rle4;
using testsupport::rle8;
using Pixels = std::vector<std::uint8_t>;

BmpInfo checked(const std::string& file) {
    const auto result = BmpInspector::check(file);
    if (!std::holds_alternative<BmpInfo>(result)) {
        // Thrown because a function that returns a value cannot use ASSERT; it ends the test
        // before the decoder is blamed for a bad file.
        throw std::runtime_error("the test file itself is refused");
    }
    return std::get<BmpInfo>(result);
}

BmpBuilder rows8(std::int32_t width, std::int32_t height, std::string rows) {
    // The rows are given as stored, padding included; a negative height makes the file top-down.
    BmpBuilder b;
    b.width = width;
    b.height = height;
    b.pixels = std::move(rows);
    return b;
}

struct DecodeCase {
    const char* name;
    std::string file;
    std::uint8_t background;
    Pixels expected;  // top row first
};

// GoogleTest finds this by argument lookup and prints the name instead of the bytes of the
// structure.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class BmpDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(BmpDecodeTest, GivesThePaletteIndicesTopRowFirst) {
    const DecodeCase& c = GetParam();
    const BmpInfo info = checked(c.file);
    ASSERT_TRUE(BmpDecoder::decodesIndexed(info));
    Pixels pixels(100, 0xEE);  // memory of an earlier, larger picture
    BmpDecoder::decodeIndexed(c.file, info, c.background, pixels);
    // Comparing whole vectors checks the size as well: the 100 old entries must be cut to width
    // times height, and no 0xEE may survive.
    EXPECT_EQ(pixels, c.expected);
}

// RLE rows are stored bottom up, so what a stream paints first comes last in the expected list. In
// Delta, one 7 is painted at column 0, the move of 2 right and 1 up leads to column 3 of the upper
// row, and a 9 goes there; the other six pixels take 0x33.
INSTANTIATE_TEST_SUITE_P(
    Cases, BmpDecodeTest,
    ::testing::Values(
        // Rows of 3 pixels padded to 4 bytes, bottom row first in the file.
        DecodeCase{"BottomUpRows",
                   rows8(3, 2, rle({1, 2, 3, 0, 4, 5, 6, 0})).build(),
                   0,
                   {4, 5, 6, 1, 2, 3}},
        DecodeCase{"TopDownRows",
                   rows8(3, -2, rle({1, 2, 3, 0, 4, 5, 6, 0})).build(),
                   0,
                   {1, 2, 3, 4, 5, 6}},
        DecodeCase{"EncodedRuns",
                   rle8(rle({4, 7, 0, 0, 1, 8, 3, 9, 0, 1})).build(),
                   0,
                   {8, 9, 9, 9, 7, 7, 7, 7}},
        // A literal run of three is padded to four bytes.
        DecodeCase{"LiteralRuns",
                   rle8(rle({0, 3, 1, 2, 3, 0, 1, 4, 0, 0, 0, 4, 5, 6, 7, 8, 0, 1})).build(),
                   0,
                   {5, 6, 7, 8, 1, 2, 3, 4}},
        // Pixels of runs past the width, inside the row's padding, are dropped.
        DecodeCase{"RunsIntoThePadding",
                   rle8(rle({8, 7, 0, 0, 0, 7, 1, 2, 3, 4, 5, 6, 8, 0, 1, 9, 0, 1}), 6).build(),
                   0,
                   {1, 2, 3, 4, 5, 6, 7, 7, 7, 7, 7, 7}},
        // Pixels the stream leaves out take the background index.
        DecodeCase{"LineEndingEarly",
                   rle8(rle({2, 7, 0, 0, 3, 8, 0, 1})).build(),
                   0x33,
                   {8, 8, 8, 0x33, 7, 7, 0x33, 0x33}},
        DecodeCase{"Delta",
                   rle8(rle({1, 7, 0, 2, 2, 1, 1, 9, 0, 1})).build(),
                   0x33,
                   {0x33, 0x33, 0x33, 9, 7, 0x33, 0x33, 0x33}},
        DecodeCase{"BitmapEndingEarly",
                   rle8(rle({4, 7, 0, 1})).build(),
                   0x33,
                   {0x33, 0x33, 0x33, 0x33, 7, 7, 7, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

// The inspector accepts these three files, so the refusal must come from the decoder itself.
TEST(BmpDecoderTest, DecodesOnlyEightBitPicturesAndRefusesOthers) {
    BmpBuilder fourBit;
    fourBit.bitCount = 4;
    BmpBuilder trueColour;
    trueColour.bitCount = 24;
    const std::string others[] = {fourBit.build(), trueColour.build(),
                                  rle4(rle({5, 0x12, 0, 0, 5, 0x34, 0, 0, 5, 0x56, 0, 1})).build()};
    for (const std::string& file : others) {
        const BmpInfo info = checked(file);
        EXPECT_FALSE(BmpDecoder::decodesIndexed(info));
        Pixels pixels;
        EXPECT_THROW(BmpDecoder::decodeIndexed(file, info, 0, pixels), std::invalid_argument);
    }
}

TEST(BmpDecoderTest, RefusesALayoutThatDoesNotFitTheBytes) {
    const std::string file = rle8(rle({4, 7, 0, 0, 4, 8, 0, 1})).build();
    BmpInfo info = checked(file);
    Pixels pixels;
    BmpInfo beyond = info;
    // The pixels start after the headers and the table, so a length equal to the whole file must
    // run past its end.
    beyond.pixelBytes = file.size();
    EXPECT_THROW(BmpDecoder::decodeIndexed(file, beyond, 0, pixels), std::invalid_argument);
    BmpInfo cut = info;
    cut.pixelBytes -= 2;  // the end-of-bitmap code is gone
    EXPECT_THROW(BmpDecoder::decodeIndexed(file, cut, 0, pixels), std::invalid_argument);
}

TEST(BmpDecoderTest, TakesTheColourTableAndBlackBeyondIt) {
    // The builder fills the table with bytes 0, 7, 14, ... in B, G, R (and reserved) order.
    BmpBuilder two;
    two.colorsUsed = 2;
    const std::string file = two.build();
    const BmpDecoder::Palette colours = BmpDecoder::palette(file, checked(file));
    // The first entry holds B 0, G 7 and R 14, so red lies in bits 16 to 23 and blue in the lowest
    // ones. The second starts at byte 4 of the table, where the values are 28, 35 and 42.
    EXPECT_EQ(colours[0], (14u << 16) | (7u << 8) | 0u);
    EXPECT_EQ(colours[1], (42u << 16) | (35u << 8) | 28u);
    for (std::size_t i = 2; i < colours.size(); ++i) {
        EXPECT_EQ(colours[i], 0u) << "entry " << i;
    }

    BmpBuilder core;  // entries of three bytes
    core.headerSize = 12;
    const std::string coreFile = core.build();
    const BmpDecoder::Palette coreColours = BmpDecoder::palette(coreFile, checked(coreFile));
    // With three bytes per entry, the second one starts at byte 3: 21, 28, 35.
    EXPECT_EQ(coreColours[1], (35u << 16) | (28u << 8) | 21u);
    // Byte i of the table is i * 7 modulo 256. The last entry starts at byte 765, so its blue,
    // green and red are 235, 242 and 249.
    EXPECT_EQ(coreColours[255], ((255u * 3 + 2) * 7 % 256 << 16) | ((255u * 3 + 1) * 7 % 256 << 8) |
                                    (255u * 3 * 7 % 256));
}

}  // namespace
}  // namespace honokaze
