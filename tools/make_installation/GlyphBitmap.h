#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace honokaze {

// One rendered character: an anti-aliased coverage map (0 no ink, 255 full ink), its place
// relative to the pen on the baseline (left bearing, height above the baseline) and how far the
// pen moves after it, all in pixels.
struct GlyphBitmap {
    int width = 0;
    int rows = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<std::uint8_t> coverage;  // rows top-down, width bytes each

    std::uint8_t at(int x, int y) const {
        return coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)];
    }
};

}  // namespace honokaze
