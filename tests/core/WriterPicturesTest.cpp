// BMP files as another program writes them, made by the build (tests/support/
// MakeWriterPictures.cmake): the check accepts each in the form that program gives it, and the
// core decodes the pixels that program decodes from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "core/data/BmpDecoder.h"
#include "core/data/BmpInspector.h"
#include "core/data/BmpRgbDecoder.h"

namespace honokaze {
namespace {

struct WriterPicture {
    const char* name;
    // The form the writer gives the file.
    std::uint32_t headerSize;
    std::uint16_t bitCount;
    BmpCompression compression;
    // The most a channel may differ from the writer's own decoding: the widening of 5 and 6
    // bits to 8 may round either way.
    int tolerance = 0;
    // Whether runs reach into the rows' padding, as that writer's RLE8 does where there is some.
    bool runsIntoPadding = false;
};

void PrintTo(const WriterPicture& picture, std::ostream* os) {
    *os << picture.name;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The pixels as 0x00RRGGBB, top row first, as the core decodes them for painting; empty for
// the depths the core leaves to the system.
std::vector<std::uint32_t> decoded(const std::string& bytes, const BmpInfo& info) {
    std::vector<std::uint32_t> pixels;
    if (BmpRgbDecoder::decodes(info)) {
        BmpRgbDecoder::decode(bytes, info, pixels);
    } else if (BmpDecoder::decodesIndexed(info)) {
        std::vector<std::uint8_t> indices;
        BmpDecoder::decodeIndexed(bytes, info, 0, indices);
        const BmpDecoder::Palette palette = BmpDecoder::palette(bytes, info);
        for (const std::uint8_t index : indices) {
            pixels.push_back(palette[index]);
        }
    }
    return pixels;
}

// Whether a run of an RLE8 stream ends past the width of the picture: read here on its own,
// since the check and the decoder drop what lies there.
bool runsIntoPadding(const std::string& bytes, const BmpInfo& info) {
    const auto byteAt = [&](std::size_t at) {
        return static_cast<std::uint8_t>(bytes[info.pixelOffset + at]);
    };
    std::size_t x = 0;
    for (std::size_t at = 0; at + 1 < info.pixelBytes; at += 2) {
        const std::uint8_t count = byteAt(at);
        const std::uint8_t code = byteAt(at + 1);
        if (count == 0 && code == 0) {
            x = 0;
        } else if (count == 0 && code == 2) {
            x += byteAt(at + 2);
            at += 2;
        } else if (count == 0 && code > 2) {
            x += code;
            at += (code + 1u) & ~1u;
        } else {
            x += count;
        }
        if (x > static_cast<std::size_t>(info.width)) {
            return true;
        }
    }
    return false;
}

class WriterPicturesTest : public ::testing::TestWithParam<WriterPicture> {};

TEST_P(WriterPicturesTest, IsAcceptedAndDecodedAsItsWriterDecodesIt) {
#ifndef HONOKAZE_WRITER_PICTURES
    GTEST_SKIP() << "built without ImageMagick's convert";
#else
    const std::string base = std::string(HONOKAZE_WRITER_PICTURES) + "/" + GetParam().name;
    const std::string bytes = readFile(base + ".bmp");
    const std::string reference = readFile(base + ".rgb");  // R, G, B, top row first
    ASSERT_FALSE(bytes.empty());
    const auto result = BmpInspector::check(bytes);
    ASSERT_TRUE(std::holds_alternative<BmpInfo>(result))
        << "fault " << static_cast<int>(std::get<BmpFault>(result));
    const BmpInfo& info = std::get<BmpInfo>(result);
    EXPECT_EQ(info.headerSize, GetParam().headerSize);
    EXPECT_EQ(info.bitCount, GetParam().bitCount);
    EXPECT_EQ(info.compression, GetParam().compression);
    if (info.compression == BmpCompression::Rle8) {
        EXPECT_EQ(runsIntoPadding(bytes, info), GetParam().runsIntoPadding);
    }
    const auto pixelCount =
        static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height);
    ASSERT_EQ(reference.size(), 3 * pixelCount);

    const std::vector<std::uint32_t> pixels = decoded(bytes, info);
    if (info.bitCount < 8) {
        return;  // decoded by the system; the window tests compare what it paints
    }
    ASSERT_EQ(pixels.size(), pixelCount);
    for (std::size_t i = 0; i < pixelCount; ++i) {
        for (int channel = 0; channel < 3; ++channel) {
            const int want =
                static_cast<std::uint8_t>(reference[3 * i + static_cast<std::size_t>(channel)]);
            const int got = static_cast<int>((pixels[i] >> (16 - 8 * channel)) & 0xFF);
            ASSERT_LE(std::abs(got - want), GetParam().tolerance)
                << "pixel " << i % static_cast<std::size_t>(info.width) << ","
                << i / static_cast<std::size_t>(info.width) << " channel " << channel;
        }
    }
#endif
}

constexpr auto kRgb = BmpCompression::Rgb;
constexpr auto kRle8 = BmpCompression::Rle8;
constexpr auto kFields = BmpCompression::Bitfields;

INSTANTIATE_TEST_SUITE_P(
    ImageMagick, WriterPicturesTest,
    ::testing::Values(
        // Runs that reach into the row's padding, at each amount of padding.
        WriterPicture{"rle8-722x9", 40, 8, kRle8, 0, true},
        WriterPicture{"rle8-37x23", 40, 8, kRle8, 0, true},
        WriterPicture{"rle8-38x23", 40, 8, kRle8, 0, true},
        WriterPicture{"rle8-39x23", 40, 8, kRle8, 0, true},
        WriterPicture{"rle8-40x23", 40, 8, kRle8},
        WriterPicture{"rle8-v5-37x23", 124, 8, kRle8, 0, true},
        WriterPicture{"palette8-37x23", 40, 8, kRgb}, WriterPicture{"palette4-37x23", 40, 4, kRgb},
        WriterPicture{"palette1-37x23", 40, 1, kRgb}, WriterPicture{"core8-37x23", 12, 8, kRgb},
        WriterPicture{"rgb24-37x23", 40, 24, kRgb}, WriterPicture{"rgb24-v5-37x23", 124, 24, kRgb},
        // Bit fields with an alpha mask, and alpha that varies across the picture.
        WriterPicture{"argb32-v5-37x23", 124, 32, kFields},
        WriterPicture{"rgb565-v5-37x23", 124, 16, kFields, 1},
        WriterPicture{"rgb555-v5-37x23", 124, 16, kFields, 1}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

}  // namespace
}  // namespace honokaze
