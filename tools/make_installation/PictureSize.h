#pragma once

namespace honokaze {

// The size of every demo picture, in pixels. The default is the picture area of the program's
// large layout at 96 DPI.
struct PictureSize {
    static constexpr int kDefaultWidth = 722;
    static constexpr int kDefaultHeight = 673;

    int width = kDefaultWidth;
    int height = kDefaultHeight;
};

}  // namespace honokaze
