/*
 * Checks that a gradient hits both end colours exactly, rounds correctly in between and never
 * turns back.
 */
#include "tools/image/Palette.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace honokaze {
namespace {

TEST(PaletteTest, GradientRunsFromTheFirstColourToTheSecond) {
    const Rgb paper{0xF6, 0xEE, 0xDC};
    const Rgb ink{0x24, 0x1E, 0x1A};
    const Palette palette = Palette::gradient(paper, ink);

    EXPECT_EQ(palette[0], paper);
    EXPECT_EQ(palette[255], ink);
    EXPECT_EQ(palette[128], (Rgb{0x8D, 0x86, 0x7B}));  // (paper * 127 + ink * 128) / 255, rounded
    // Paper is lighter than ink in each channel, so the values may only fall. Equal neighbours are
    // allowed: red drops by 210 over 255 steps, so some steps cannot change it.
    for (std::size_t index = 1; index < Palette::kSize; ++index) {
        EXPECT_LE(palette[index].red, palette[index - 1].red) << index;
        EXPECT_LE(palette[index].green, palette[index - 1].green) << index;
        EXPECT_LE(palette[index].blue, palette[index - 1].blue) << index;
    }
}

TEST(PaletteTest, BlackToWhiteGradientIsTheIdentity) {
    // With ends of 0 and 255 each index must come out as itself, so a rounding slip at a single
    // index is caught.
    const Palette palette = Palette::gradient(Rgb{0, 0, 0}, Rgb{255, 255, 255});
    for (std::size_t index = 0; index < Palette::kSize; ++index) {
        const auto value = static_cast<std::uint8_t>(index);
        EXPECT_EQ(palette[index], (Rgb{value, value, value})) << index;
    }
}

}  // namespace
}  // namespace honokaze
