#pragma once

#include <array>

#include "tools/make_icon/Icon.h"
#include "tools/make_icon/TrueColourImage.h"

namespace honokaze {

// Draws the program icon: a round, warm cartoon face with two eyes, rosy cheeks and an open
// smile on a see-through background. Drawn from shapes, sampled 8 x 8 times per pixel so the
// edges are smooth: at 32 x 32 reduced to a 256-colour palette with an all-or-nothing mask, and
// at every size the system picks from in 32-bit colour with alpha.
class FacePainter {
public:
    static constexpr int kSize = 32;    // the size the shapes are laid out at
    static constexpr int kSamples = 8;  // per pixel and axis
    // Small icons at 100 to 200 % (16 to 32), large ones (32 to 64), Explorer's largest (256).
    static constexpr std::array<int, 8> kTrueColourSizes = {16, 20, 24, 32, 40, 48, 64, 256};

    static Icon paint();
    // The face size pixels a side, the shapes scaled to it.
    static TrueColourImage paintTrueColour(int size);
};

}  // namespace honokaze
