#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tools/make_installation/FramePacing.h"

namespace honokaze {

// Lays a poem out over the frames of its card as a reader would pace it: every kana shown in
// order, a short rest between phrases, a longer one between the upper verse (phrases 1 to 3)
// and the lower verse (phrases 4 and 5), and the last sound held at the end. The frames left
// over go to the kana, spread evenly. Pure: names in, names out. The make_installation default
// (--tempo even), which the demo installation is made with. A kana after the same kana gets
// its rest frame on top of its share.
class FramePacer final : public FramePacing {
public:
    struct Rules {
        int phraseRest = 2;  // rest frames between two phrases of a verse
        int verseRest = 5;   // rest frames between the upper and the lower verse
        int finalHold = 4;   // frames the last kana is held beyond its own share
    };

    FramePacer() = default;
    // Throws std::invalid_argument for a negative length.
    explicit FramePacer(Rules rules);

    const Rules& rules() const { return rules_; }

    // One frame per kana, the rests and the hold.
    int minimumFrames(const std::vector<std::u32string>& phrases) const override;

    std::optional<std::vector<std::u32string>> pace(const std::vector<std::u32string>& phrases,
                                                    int frameTotal) const override;

    int holdFrames(int) const override { return rules_.finalHold; }

private:
    int restAfter(std::size_t phrase) const;
    // The kana of all phrases that come right after the same kana.
    int repeats(const std::vector<std::u32string>& phrases) const;

    Rules rules_;
};

}  // namespace honokaze
