#pragma once

#include "Icon.h"

namespace honokaze {

// Draws the program icon: a round, warm cartoon face with two eyes, rosy cheeks and an open
// smile on a see-through background. Drawn from shapes, sampled 8 x 8 times per pixel so the
// edges are smooth, then reduced to a 256-colour palette.
class FacePainter {
public:
    static constexpr int kSize = 32;
    static constexpr int kSamples = 8;  // per pixel and axis

    static Icon paint();
};

}  // namespace honokaze
