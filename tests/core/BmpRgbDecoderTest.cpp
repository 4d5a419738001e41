#include "core/data/BmpRgbDecoder.h"

#include <gtest/gtest.h>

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
using testsupport::rle8;
using Pixels = std::vector<std::uint32_t>;

BmpInfo checked(const std::string& file) {
    const auto result = BmpInspector::check(file);
    if (!std::holds_alternative<BmpInfo>(result)) {
        throw std::runtime_error("the test file itself is refused");
    }
    return std::get<BmpInfo>(result);
}

// Rows as stored, bottom row first unless height is negative; masks for bit fields.
BmpBuilder rows(std::uint16_t bitCount, std::int32_t width, std::int32_t height, std::string bytes,
                std::uint32_t red = 0, std::uint32_t green = 0, std::uint32_t blue = 0) {
    BmpBuilder b;
    b.bitCount = bitCount;
    b.width = width;
    b.height = height;
    b.pixels = std::move(bytes);
    if (red != 0) {
        b.compression = 3;
        b.masks[0] = red;
        b.masks[1] = green;
        b.masks[2] = blue;
    }
    return b;
}

// A row of 24-bit pixels whose colours tell their column, padded to whole words.
std::string columns24(int width, int row) {
    std::string bytes;
    for (int x = 0; x < width; ++x) {
        bytes += {static_cast<char>(x), static_cast<char>(0x40 + row), static_cast<char>(0xF0 - x)};
    }
    bytes.resize((bytes.size() + 3) / 4 * 4, '\x77');
    return bytes;
}

Pixels expected24(int width, int height) {
    Pixels pixels;
    for (int row = height - 1; row >= 0; --row) {  // the file's last row is the top one
        for (int x = 0; x < width; ++x) {
            pixels.push_back(static_cast<std::uint32_t>((0xF0 - x) << 16 | (0x40 + row) << 8 | x));
        }
    }
    return pixels;
}

// A row of 5-6-5 pixels, each of its own levels, and their colours widened to 8 bits.
std::string pixels565(int width) {
    std::string bytes;
    for (int x = 0; x < width; ++x) {
        const int pixel = (31 - x) << 11 | (x * 5) << 5 | x * 2;
        bytes += {static_cast<char>(pixel & 0xFF), static_cast<char>(pixel >> 8)};
    }
    bytes.resize((bytes.size() + 3) / 4 * 4, '\0');
    return bytes;
}

Pixels expected565(int width) {
    const auto widened = [](int value, int top) {
        return static_cast<std::uint32_t>((value * 255 + top / 2) / top);
    };
    Pixels pixels;
    for (int x = 0; x < width; ++x) {
        pixels.push_back(widened(31 - x, 31) << 16 | widened(x * 5, 63) << 8 | widened(x * 2, 31));
    }
    return pixels;
}

struct DecodeCase {
    const char* name;
    std::string file;
    Pixels expected;  // 0x00RRGGBB, top row first
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class BmpRgbDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(BmpRgbDecodeTest, GivesTheColoursTopRowFirst) {
    const DecodeCase& c = GetParam();
    const BmpInfo info = checked(c.file);
    ASSERT_TRUE(BmpRgbDecoder::decodes(info));
    Pixels pixels(100, 0xEEEEEEEE);  // memory of an earlier, larger picture
    BmpRgbDecoder::decode(c.file, info, pixels);
    EXPECT_EQ(pixels, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BmpRgbDecodeTest,
    ::testing::Values(
        // Blue, green, red a pixel; rows of 2 pixels padded to 8 bytes.
        DecodeCase{"TwentyFourBitBottomUp",
                   rows(24, 2, 2, rle({1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0})).build(),
                   {0x090807, 0x0C0B0A, 0x030201, 0x060504}},
        DecodeCase{
            "TwentyFourBitTopDown",
            rows(24, 2, -2, rle({1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0})).build(),
            {0x030201, 0x060504, 0x090807, 0x0C0B0A}},
        // Wide enough for four pixels at a time and those left over, with and without padding.
        DecodeCase{"TwentyFourBitNinePixelsARow",
                   rows(24, 9, 3, columns24(9, 0) + columns24(9, 1) + columns24(9, 2)).build(),
                   expected24(9, 3)},
        DecodeCase{"TwentyFourBitEightPixelsARow",
                   rows(24, 8, 2, columns24(8, 0) + columns24(8, 1)).build(), expected24(8, 2)},
        // The fourth byte (alpha, or nothing) is left out.
        DecodeCase{"ThirtyTwoBit",
                   rows(32, 2, 1, rle({1, 2, 3, 0xFF, 4, 5, 6, 0x80})).build(),
                   {0x030201, 0x060504}},
        DecodeCase{"ThirtyTwoBitFieldsRedLowest",
                   rows(32, 2, 1, rle({1, 2, 3, 0xFF, 4, 5, 6, 0}), 0xFF, 0xFF00, 0xFF0000).build(),
                   {0x010203, 0x040506}},
        // Ten bits a channel keep their top eight.
        DecodeCase{
            "ThirtyTwoBitTenBitChannels",
            rows(32, 1, 1, rle({0x03, 0x00, 0xF8, 0x3F}), 0x3FF00000, 0xFFC00, 0x3FF).build(),
            {0xFF8000}},
        // 5-5-5 without bit fields: 31 is 255, 16 the nearest of 255 * 16 / 31.
        DecodeCase{"SixteenBitDefault",
                   rows(16, 2, 1, rle({0xFF, 0x7F, 0x10, 0x02})).build(),
                   {0xFFFFFF, 0x008484}},
        DecodeCase{"SixteenBitFields565",
                   rows(16, 4, 1, rle({0x00, 0xF8, 0xE0, 0x07, 0x20, 0x00, 0x1F, 0x00}), 0xF800,
                        0x7E0, 0x1F)
                       .build(),
                   {0xFF0000, 0x00FF00, 0x000400, 0x0000FF}},
        // Eight pixels at a time and those left over.
        DecodeCase{"SixteenBitFields565ElevenPixelsARow",
                   rows(16, 11, 1, pixels565(11), 0xF800, 0x7E0, 0x1F).build(), expected565(11)},
        DecodeCase{"SixteenBitFields4444",
                   rows(16, 1, 1, rle({0x84, 0x0F, 0, 0}), 0xF00, 0xF0, 0xF).build(),
                   {0xFF8844}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BmpRgbDecoderTest, DecodesOnlyPicturesWhosePixelsHoldTheirColours) {
    BmpBuilder indexed;
    BmpBuilder fourBit;
    fourBit.bitCount = 4;
    const std::string others[] = {indexed.build(), fourBit.build(),
                                  rle8(rle({4, 1, 0, 0, 4, 2, 0, 1})).build()};
    for (const std::string& file : others) {
        const BmpInfo info = checked(file);
        EXPECT_FALSE(BmpRgbDecoder::decodes(info));
        Pixels pixels;
        EXPECT_THROW(BmpRgbDecoder::decode(file, info, pixels), std::invalid_argument);
    }
}

TEST(BmpRgbDecoderTest, RefusesALayoutThatDoesNotFitTheBytes) {
    const std::string file = rows(24, 3, 2, std::string(24, '\x10')).build();
    const BmpInfo info = checked(file);
    Pixels pixels;
    BmpInfo beyond = info;
    beyond.pixelBytes = file.size();
    EXPECT_THROW(BmpRgbDecoder::decode(file, beyond, pixels), std::invalid_argument);
    BmpInfo shortRows = info;
    shortRows.stride = 8;  // less than 3 pixels of 3 bytes
    EXPECT_THROW(BmpRgbDecoder::decode(file, shortRows, pixels), std::invalid_argument);
    BmpInfo fewerBytes = info;
    fewerBytes.pixelBytes -= 1;  // the last row cut
    EXPECT_THROW(BmpRgbDecoder::decode(file, fewerBytes, pixels), std::invalid_argument);
}

}  // namespace
}  // namespace honokaze
