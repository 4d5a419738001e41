#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/image/Palette.h"

namespace honokaze {

// Chooses at most a given number of colours for a set of pixels by median cut and maps every
// pixel to its nearest chosen colour. Deterministic: equal input gives equal output.
class ColourQuantizer {
public:
    struct Result {
        std::vector<Rgb> colours;           // at most the number asked for
        std::vector<std::uint8_t> indices;  // per pixel, into colours
    };

    // maxColours is 1 to 256; pixels may repeat colours freely.
    static Result quantize(const std::vector<Rgb>& pixels, std::size_t maxColours);
};

}  // namespace honokaze
