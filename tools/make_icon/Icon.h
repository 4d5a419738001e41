#pragma once

#include <cstddef>
#include <vector>

#include "tools/image/IndexedImage.h"
#include "tools/image/Palette.h"

namespace honokaze {

// One icon image: palette pixels, the palette, and which pixels are see-through (the AND mask).
// A see-through pixel has index 0, which is black: Windows draws the AND mask first and then
// XORs the colour in, so a black pixel leaves the background as it was.
struct Icon {
    IndexedImage pixels;
    Palette palette;
    std::vector<bool> transparent;  // rows top-down, like pixels

    bool isTransparent(int x, int y) const {
        return transparent[static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width()) +
                           static_cast<std::size_t>(x)];
    }
};

}  // namespace honokaze
