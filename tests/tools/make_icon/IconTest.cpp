#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "FacePainter.h"
#include "IcoWriter.h"

namespace honokaze {
namespace {

std::uint32_t u32(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < 4; ++index) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(offset + index)))
                 << (8 * index);
    }
    return value;
}

std::uint16_t u16(const std::string& bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes.at(offset)) |
                                      static_cast<unsigned char>(bytes.at(offset + 1)) << 8);
}

unsigned byteAt(const std::string& bytes, std::size_t offset) {
    return static_cast<unsigned char>(bytes.at(offset));
}

constexpr std::size_t kInfo = 22;                    // BITMAPINFOHEADER
constexpr std::size_t kColours = kInfo + 40 + 1024;  // 32 rows of 32 indices, bottom-up
constexpr std::size_t kMask = kColours + 32 * 32;    // 32 rows of 4 bytes, bottom-up

TEST(IconTest, IcoFileHasOne32By32ImageWith256ColoursAndAMask) {
    const std::string ico = IcoWriter::write(FacePainter::paint());
    ASSERT_EQ(ico.size(), 6u + 16 + 40 + 1024 + 1024 + 128);
    EXPECT_EQ(u16(ico, 0), 0);  // reserved
    EXPECT_EQ(u16(ico, 2), 1);  // icon
    EXPECT_EQ(u16(ico, 4), 1);  // one image
    EXPECT_EQ(byteAt(ico, 6), 32u);
    EXPECT_EQ(byteAt(ico, 7), 32u);
    EXPECT_EQ(byteAt(ico, 8), 0u);  // 256 colours
    EXPECT_EQ(byteAt(ico, 9), 0u);
    EXPECT_EQ(u16(ico, 10), 1);
    EXPECT_EQ(u16(ico, 12), 8);
    EXPECT_EQ(u32(ico, 14), ico.size() - 22);
    EXPECT_EQ(u32(ico, 18), 22u);

    EXPECT_EQ(u32(ico, kInfo), 40u);
    EXPECT_EQ(u32(ico, kInfo + 4), 32u);
    EXPECT_EQ(u32(ico, kInfo + 8), 64u);  // colour rows and mask rows
    EXPECT_EQ(u16(ico, kInfo + 12), 1);
    EXPECT_EQ(u16(ico, kInfo + 14), 8);
    EXPECT_EQ(u32(ico, kInfo + 16), 0u);  // BI_RGB
    EXPECT_EQ(u32(ico, kInfo + 20), 32u * 32 + 32 * 4);
}

TEST(IconTest, TheFaceIsRoundSymmetricAndSeeThroughAroundIt) {
    const Icon icon = FacePainter::paint();
    const std::string ico = IcoWriter::write(icon);
    int opaque = 0;
    std::set<std::uint8_t> used;
    for (int y = 0; y < 32; ++y) {
        const std::size_t row = static_cast<std::size_t>(31 - y);
        for (int x = 0; x < 32; ++x) {
            const bool clear = icon.isTransparent(x, y);
            const bool maskBit =
                (byteAt(ico, kMask + row * 4 + static_cast<std::size_t>(x / 8)) >> (7 - x % 8)) & 1;
            const unsigned index = byteAt(ico, kColours + row * 32 + static_cast<std::size_t>(x));
            ASSERT_EQ(maskBit, clear) << x << "," << y;
            ASSERT_EQ(index, icon.pixels.at(x, y)) << x << "," << y;
            EXPECT_EQ(clear, index == 0) << "see-through pixels are black, face pixels are not";
            EXPECT_EQ(clear, icon.isTransparent(31 - x, y)) << "mirror of " << x << "," << y;
            opaque += clear ? 0 : 1;
            used.insert(static_cast<std::uint8_t>(index));
        }
    }
    for (const auto& [x, y] :
         {std::pair{0, 0}, std::pair{31, 0}, std::pair{0, 31}, std::pair{31, 31}}) {
        EXPECT_TRUE(icon.isTransparent(x, y)) << "corner " << x << "," << y;
    }
    EXPECT_FALSE(icon.isTransparent(16, 16));
    // A disc of radius 15.2 covers about 726 pixels.
    EXPECT_NEAR(opaque, 726, 20);
    EXPECT_EQ(icon.palette[0], (Rgb{0, 0, 0}));
    EXPECT_GT(used.size(), 20u) << "shaded, not flat";
}

TEST(IconTest, TheCommittedIconIsWhatThePainterDraws) {
    std::ifstream stream(HONOKAZE_ICON_FILE, std::ios::binary);
    ASSERT_TRUE(stream) << HONOKAZE_ICON_FILE;
    std::stringstream committed;
    committed << stream.rdbuf();
    EXPECT_TRUE(committed.str() == IcoWriter::write(FacePainter::paint()))
        << "resources/honokaze.ico is stale: build the update_icon target";
}

}  // namespace
}  // namespace honokaze
