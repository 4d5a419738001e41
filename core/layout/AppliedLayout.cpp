#include "core/layout/AppliedLayout.h"

#include <vector>

namespace honokaze {

AppliedLayout::AppliedLayout() {
    // The small layout sets every value, each to the start-up one.
    for (const DisplayLayout::Step& step :
         DisplayLayout::steps(DisplayLayout::Size::Screen800x600)) {
        apply(step);
    }
}

void AppliedLayout::apply(const DisplayLayout::Step& step) {
    values_[step.target] = step.twips;
}

}  // namespace honokaze
