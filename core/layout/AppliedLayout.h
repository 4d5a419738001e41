#pragma once

#include <map>

#include "core/layout/DisplayLayout.h"

namespace honokaze {

// The values the layouts applied so far have set on the main window, in twips: the start-up
// layout's until a layout sets others. The window keeps them so that at another resolution it
// places every control again where the layout put it, not where rounded pixels would.
class AppliedLayout {
public:
    AppliedLayout();

    void apply(const DisplayLayout::Step& step);
    int operator[](DisplayLayout::Target target) const { return values_.at(target); }

private:
    std::map<DisplayLayout::Target, int> values_;
};

}  // namespace honokaze
