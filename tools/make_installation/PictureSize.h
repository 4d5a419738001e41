#pragma once

#include <cstdint>

#include "core/data/BmpInspector.h"

namespace honokaze {

// The size of every demo picture, in pixels. The default is the picture area of the program's
// large layout at 96 DPI. The largest is what the program shows: its BMP check refuses a picture
// of more pixels (BmpInspector), so the maker takes no size the program would refuse.
struct PictureSize {
    static constexpr int kDefaultWidth = 722;
    static constexpr int kDefaultHeight = 673;
    static constexpr int kMinimumSide = 32;
    static constexpr int kMaximumSide = BmpInspector::kMaxSide;
    static constexpr std::uint64_t kMaximumPixels = BmpInspector::kMaxPixels;

    int width = kDefaultWidth;
    int height = kDefaultHeight;

    static constexpr bool sideFits(int side) {
        return side >= kMinimumSide && side <= kMaximumSide;
    }
    // Both sides in range and no more pixels in all than the program shows.
    constexpr bool fits() const {
        return sideFits(width) && sideFits(height) &&
               static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) <=
                   kMaximumPixels;
    }
};

}  // namespace honokaze
