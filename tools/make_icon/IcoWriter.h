#pragma once

#include <string>
#include <vector>

#include "tools/make_icon/Icon.h"
#include "tools/make_icon/TrueColourImage.h"

namespace honokaze {

// Writes a Windows .ico file: ICONDIR, an ICONDIRENTRY per image, then the images, the
// 256-colour one first and then the 32-bit ones in the order given. Up to kLargestBitmap pixels
// an image is a BITMAPINFOHEADER whose height counts the colour rows and the mask rows (twice
// the image's), the palette (256-colour only), the colour rows (blue, green, red, alpha in
// 32-bit) and the 1-bit AND mask, both bottom-up; a larger one is a PNG file, which Windows
// takes for its large icons and which keeps the file small.
class IcoWriter {
public:
    static constexpr int kLargestBitmap = 64;
    static constexpr int kLargestImage = 256;

    // Throws std::invalid_argument for an image wider or taller than 256 pixels.
    static std::string write(const Icon& paletted, const std::vector<TrueColourImage>& trueColour);
};

}  // namespace honokaze
