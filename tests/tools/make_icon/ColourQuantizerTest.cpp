/*
 * Checks the reduction of a list of colours to a limited palette plus one index for each pixel.
 * The first test has enough room and demands exact colours; the second has far too many colours
 * and demands the nearest palette entry for each pixel, full use of the palette and a repeatable
 * result.
 */
#include "tools/make_icon/ColourQuantizer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

namespace honokaze {
namespace {

TEST(ColourQuantizerTest, KeepsColoursExactlyWhenThereIsRoom) {
    // Four pixels but three different colours, so a limit of 3 just suffices and nothing may be
    // merged.
    const std::vector<Rgb> pixels = {{10, 20, 30}, {200, 100, 0}, {10, 20, 30}, {0, 0, 255}};
    const ColourQuantizer::Result result = ColourQuantizer::quantize(pixels, 3);
    ASSERT_EQ(result.colours.size(), 3u);
    ASSERT_EQ(result.indices.size(), pixels.size());
    for (std::size_t index = 0; index < pixels.size(); ++index) {
        EXPECT_EQ(result.colours[result.indices[index]], pixels[index]) << index;
    }
}

TEST(ColourQuantizerTest, ReducesManyColoursToTheirNearestFew) {
    std::vector<Rgb> pixels;
    // 52 reds times 16 blues give 832 different colours to squeeze into 16.
    for (int red = 0; red < 256; red += 5) {
        for (int blue = 0; blue < 256; blue += 17) {
            pixels.push_back(
                Rgb{static_cast<std::uint8_t>(red), 80, static_cast<std::uint8_t>(blue)});
        }
    }
    const ColourQuantizer::Result result = ColourQuantizer::quantize(pixels, 16);
    EXPECT_EQ(result.colours.size(), 16u);
    // Each of the 16 palette entries must be chosen by at least one pixel.
    EXPECT_EQ(std::set<std::uint8_t>(result.indices.begin(), result.indices.end()).size(), 16u);
    // The squared distance orders colours just as the true one does, so no root is needed.
    const auto distance = [](const Rgb& a, const Rgb& b) {
        return (a.red - b.red) * (a.red - b.red) + (a.green - b.green) * (a.green - b.green) +
               (a.blue - b.blue) * (a.blue - b.blue);
    };
    for (std::size_t index = 0; index < pixels.size(); ++index) {
        const int chosen = distance(pixels[index], result.colours[result.indices[index]]);
        for (const Rgb& other : result.colours) {
            // Less or equal, since two palette colours may be equally near.
            ASSERT_LE(chosen, distance(pixels[index], other)) << index;
        }
        // Sixteen boxes over a 255 x 255 square: no pixel is far from its colour.
        EXPECT_LT(chosen, 64 * 64) << index;
    }
    // The same input must give the same palette in the same order, so output built from it can be
    // reproduced.
    const ColourQuantizer::Result again = ColourQuantizer::quantize(pixels, 16);
    EXPECT_EQ(again.colours, result.colours);
    EXPECT_EQ(again.indices, result.indices);
}

}  // namespace
}  // namespace honokaze
