#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace honokaze {

// How a poem is laid out over the frames of its card: one picture name per frame. A poem is
// five phrases of kana, the upper verse being phrases 1 to 3 and the lower verse 4 and 5. A
// kana right after the same kana (ぬれつつ) starts with one rest frame, so that the two read as
// two and not as one held kana; that frame counts among the fewest frames a poem needs.
class FramePacing {
public:
    static constexpr std::size_t kPhraseCount = 5;
    static constexpr std::size_t kUpperVersePhrases = 3;
    static constexpr std::u32string_view kRestName = U"\u9593";  // 間, the plain paper picture

    virtual ~FramePacing() = default;

    // The fewest frames the phrases fit in. Throws std::invalid_argument unless there are five
    // phrases, none of them empty.
    virtual int minimumFrames(const std::vector<std::u32string>& phrases) const = 0;

    // One picture name per frame, exactly frameTotal of them; nothing when the phrases do not
    // fit. Throws std::invalid_argument as minimumFrames does.
    virtual std::optional<std::vector<std::u32string>> pace(
        const std::vector<std::u32string>& phrases, int frameTotal) const = 0;

    // How many of the last of frameTotal frames hold the last sound beyond its own share (the
    // frames a maker may give to a picture of the whole poem).
    virtual int holdFrames(int frameTotal) const = 0;

protected:
    // Throws std::invalid_argument unless there are five phrases, none of them empty.
    static void checkPhrases(const std::vector<std::u32string>& phrases);
    static int kanaCount(const std::vector<std::u32string>& phrases);
    // How many kana of text come right after the same kana, before being the name on the frame
    // before text's first kana (empty for none).
    static int repeatCount(std::u32string_view text, std::u32string_view before);
    // Appends share frames of sound, and before them the rest frame when sound repeats the
    // frame before.
    static void appendKana(char32_t sound, long long share, std::vector<std::u32string>& out);
    // Appends the kana of text so that together with their rests they fill frames frames, each
    // kana at least one and the kana's shares differing by at most one. Only for frames at
    // least text.size() > 0 plus the rests.
    static void spread(std::u32string_view text, int frames, std::vector<std::u32string>& out);
};

}  // namespace honokaze
