/*
 * Sizes the pixel store in the constructor and draws into it through darken and fillRect, which
 * both keep to points inside the picture because offset checks nothing.
 */
#include "tools/image/IndexedImage.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace honokaze {

IndexedImage::IndexedImage(int width, int height, std::uint8_t fill)
    : width_(width), height_(height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("IndexedImage needs a positive size");
    }
    // Both sides are widened before the product, which could overflow an int.
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

void IndexedImage::darken(int x, int y, std::uint8_t index) {
    if (!contains(x, y)) {
        return;
    }
    std::uint8_t& pixel = pixels_[offset(x, y)];
    pixel = std::max(pixel, index);
}

void IndexedImage::fillRect(int left, int top, int right, int bottom, std::uint8_t index) {
    // After clipping, an empty, reversed or wholly outside rectangle leaves the loops nothing to
    // write.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            set(x, y, index);
        }
    }
}

}  // namespace honokaze
