#pragma once

#include <string>

#include "tools/make_icon/TrueColourImage.h"

namespace honokaze {

// Writes a picture as a PNG file: 8-bit RGBA (colour type 6), not interlaced, every row with
// the Paeth filter, deflated by zlib at its best compression; the file holds nothing but the
// picture, so equal pictures give equal files. Icons keep their largest image so.
class PngWriter {
public:
    static std::string write(const TrueColourImage& image);
};

}  // namespace honokaze
