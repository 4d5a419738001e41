#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace honokaze {

// A picture of 8-bit red, green, blue and alpha, rows top row first, the colour not multiplied
// by the alpha: what the 32-bit icon images and the PNG image hold, each in its own order.
struct TrueColourImage {
    struct Pixel {
        std::uint8_t red = 0;
        std::uint8_t green = 0;
        std::uint8_t blue = 0;
        std::uint8_t alpha = 0;  // 0 see-through, 255 opaque

        bool operator==(const Pixel&) const = default;
    };

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    const Pixel& at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

}  // namespace honokaze
