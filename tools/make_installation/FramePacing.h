#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace honokaze {

// How a poem is laid out over the frames of its card: one picture name per frame. A poem is
// five phrases of kana, the upper verse being phrases 1 to 3 and the lower verse 4 and 5.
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

protected:
    // Throws std::invalid_argument unless there are five phrases, none of them empty.
    static void checkPhrases(const std::vector<std::u32string>& phrases);
    static int kanaCount(const std::vector<std::u32string>& phrases);
    // Appends the kana of text so that together they fill frames frames, each at least one and
    // the shares differing by at most one. Only for frames >= text.size() > 0.
    static void spread(std::u32string_view text, int frames, std::vector<std::u32string>& out);
};

}  // namespace honokaze
