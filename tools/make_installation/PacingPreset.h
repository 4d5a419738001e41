#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "tools/make_installation/FramePacing.h"

namespace honokaze {

// The pacings make_installation offers by name (--tempo):
//   even     the default: every kana a like share, 2 rest frames between phrases, 5 between the
//            verses, the last kana held 4 frames more (FramePacer)
//   current  today's reading rules, breath 1 s, upper verse 6 s, lower verse 5 s, hold 3 s
//   classic  the older rules, breath 1 s, upper verse 5 s, lower verse 4 s, hold 3 s
class PacingPreset {
public:
    static constexpr std::string_view kDefault = "even";

    static std::vector<std::string_view> names();
    // Nothing for a name not offered.
    static std::unique_ptr<FramePacing> named(std::string_view name);
};

}  // namespace honokaze
