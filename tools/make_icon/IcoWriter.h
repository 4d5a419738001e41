#pragma once

#include <string>

#include "Icon.h"

namespace honokaze {

// Writes a Windows .ico file with a single 8-bit image: ICONDIR, one ICONDIRENTRY, then a
// BITMAPINFOHEADER whose height counts the colour rows and the mask rows (twice the icon's),
// the 256-entry palette, the colour rows and the 1-bit AND mask, both bottom-up.
class IcoWriter {
public:
    static constexpr std::uint32_t kDirectorySize = 6 + 16;

    // Throws std::invalid_argument for an image wider or taller than 256 pixels.
    static std::string write(const Icon& icon);
};

}  // namespace honokaze
