#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace honokaze {

// Lays a poem out over the frames of its card as a reader would pace it: every kana shown in
// order, a short rest between phrases, a longer one between the upper verse (phrases 1 to 3)
// and the lower verse (phrases 4 and 5), and the last sound held at the end. The frames left
// over go to the kana, spread evenly. Pure: names in, names out.
class FramePacer {
  public:
    struct Rules {
        int phraseRest = 2;  // rest frames between two phrases of a verse
        int verseRest = 5;   // rest frames between the upper and the lower verse
        int finalHold = 4;   // frames the last kana is held beyond its own share
    };

    static constexpr std::size_t kPhraseCount = 5;
    static constexpr std::size_t kUpperVersePhrases = 3;
    static constexpr std::u32string_view kRestName = U"\u9593";  // 間, the plain paper picture

    FramePacer() = default;
    // Throws std::invalid_argument for a negative length.
    explicit FramePacer(Rules rules);

    const Rules& rules() const { return rules_; }

    // The fewest frames the phrases fit in: one per kana, the rests and the hold. Throws
    // std::invalid_argument unless there are five phrases, none of them empty.
    int minimumFrames(const std::vector<std::u32string>& phrases) const;

    // One picture name per frame, exactly frameTotal of them; nothing when the phrases need
    // more frames than that. Throws std::invalid_argument as minimumFrames does.
    std::optional<std::vector<std::u32string>> pace(const std::vector<std::u32string>& phrases,
                                                    int frameTotal) const;

  private:
    int restAfter(std::size_t phrase) const;

    Rules rules_;
};

}  // namespace honokaze
