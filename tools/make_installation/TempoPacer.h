#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tools/make_installation/FramePacing.h"

namespace honokaze {

// Lays a poem out over its card after the reading rules of competitive karuta: a breath, the
// upper verse, the lower verse and the last sound held, each stretch taking the card's frames in
// proportion to its time. The breath comes first, as it follows the held sound of the card
// before; each verse's kana share its frames evenly, and the breath shows the rest picture.
class TempoPacer final : public FramePacing {
public:
    // Seconds of each stretch, in the order a card shows them.
    struct Timing {
        int breath = 1;
        int upperVerse = 6;
        int lowerVerse = 5;
        int finalHold = 3;
    };

    // Today's rules: lower verse about 5 s, its last sound held about 3 s, a breath of 1 s,
    // the next upper verse about 6 s.
    static constexpr Timing kCurrent{1, 6, 5, 3};
    // The older rules, 4-3-1-5.
    static constexpr Timing kClassic{1, 5, 4, 3};

    // Throws std::invalid_argument unless both verses take some time and no stretch a negative one.
    explicit TempoPacer(Timing timing);

    const Timing& timing() const { return timing_; }

    // Frames of the breath, the upper verse, the lower verse and the hold: the frame total
    // shared in proportion to the times, each boundary rounded to the nearest frame.
    std::array<int, 4> stretchFrames(int frameTotal) const;

    // The fewest frames in which each verse gets a frame per kana and per rest between two
    // same kana.
    int minimumFrames(const std::vector<std::u32string>& phrases) const override;

    std::optional<std::vector<std::u32string>> pace(const std::vector<std::u32string>& phrases,
                                                    int frameTotal) const override;

    int holdFrames(int frameTotal) const override { return stretchFrames(frameTotal)[3]; }

private:
    struct Verses {
        std::u32string upper;
        std::u32string lower;
    };

    static Verses versesOf(const std::vector<std::u32string>& phrases);
    bool fits(const Verses& verses, const std::array<int, 4>& stretches) const;

    Timing timing_;
};

}  // namespace honokaze
