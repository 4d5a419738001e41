/*
 * Checks a poem's shape, counts its kana and repeats, and appends kana to a growing list of
 * frames, whose last name decides whether a rest frame comes first. repeatCount foretells the
 * rests appendKana will add, so both must judge a repeat alike.
 */
#include "tools/make_installation/FramePacing.h"

#include <stdexcept>

namespace honokaze {

void FramePacing::checkPhrases(const std::vector<std::u32string>& phrases) {
    if (phrases.size() != kPhraseCount) {
        throw std::invalid_argument("a poem has five phrases");
    }
    for (const std::u32string& phrase : phrases) {
        if (phrase.empty()) {
            throw std::invalid_argument("a phrase has at least one kana");
        }
    }
}

int FramePacing::kanaCount(const std::vector<std::u32string>& phrases) {
    std::size_t count = 0;
    for (const std::u32string& phrase : phrases) {
        count += phrase.size();
    }
    return static_cast<int>(count);
}

int FramePacing::repeatCount(std::u32string_view text, std::u32string_view before) {
    int count = 0;
    // Only a name of one character can match the first kana; any other leaves NUL, so that kana is
    // no repeat.
    char32_t previous = before.size() == 1 ? before.front() : U'\0';  // no kana is NUL
    for (const char32_t sound : text) {
        count += sound == previous ? 1 : 0;
        previous = sound;
    }
    return count;
}

void FramePacing::appendKana(char32_t sound, long long share, std::vector<std::u32string>& out) {
    const std::u32string name(1, sound);
    if (!out.empty() && out.back() == name) {
        out.emplace_back(kRestName);
    }
    out.insert(out.end(), static_cast<std::size_t>(share), name);
}

void FramePacing::spread(std::u32string_view text, int frames, std::vector<std::u32string>& out) {
    const long long kana = static_cast<long long>(text.size());
    // The rests are taken off before sharing, while out still ends with the frame before text. つつ
    // over 5 frames into an empty list has one rest, so 4 are shared: two つ, the rest, two つ.
    const long long shared = frames - repeatCount(text, out.empty() ? U"" : out.back());
    for (long long index = 0; index < kana; ++index) {
        // Kana i gets floor((i+1)f/n) - floor(if/n) frames: they add up to f exactly.
        const long long share = (index + 1) * shared / kana - index * shared / kana;
        appendKana(text[static_cast<std::size_t>(index)], share, out);
    }
}

}  // namespace honokaze
