#pragma once

#include <string>
#include <vector>

#include "tools/make_installation/TempoPacer.h"

namespace honokaze {

// One pacing the window offers: its name for the maker (PacingPreset) and what the list shows.
struct TempoChoice {
    std::string name;
    std::wstring caption;
};

// The pacings the maker offers, in its order, each with what it is and, for those made of
// times, the reading speed that gives those times.
class TempoChoices {
public:
    static std::vector<TempoChoice> all();

    // The milliseconds a frame at which a card of the test's frame total (the middle of the
    // cards' 70 to 74) lasts the timing's seconds, to the nearest 10.
    static int speedFor(const TempoPacer::Timing& timing);
};

}  // namespace honokaze
