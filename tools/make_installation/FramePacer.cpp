/*
 * Works out what a poem costs at least, then deals the frames beyond that out over the kana by
 * index arithmetic. minimumFrames and pace both rely on restAfter, and repeats foretells the rest
 * frames appendKana will add, so the count and the layout have to change together or pace no
 * longer returns exactly frameTotal frames.
 */
#include "tools/make_installation/FramePacer.h"

#include <cstddef>
#include <stdexcept>

namespace honokaze {

FramePacer::FramePacer(Rules rules) : rules_(rules) {
    if (rules.phraseRest < 0 || rules.verseRest < 0 || rules.finalHold < 0) {
        throw std::invalid_argument("pacing lengths are not negative");
    }
}

int FramePacer::restAfter(std::size_t phrase) const {
    // Phrases count from 0 here: index 2 ends the upper verse and gets verseRest, index 4 is the
    // last and gets none.
    if (phrase + 1 == kPhraseCount) {
        return 0;
    }
    return phrase + 1 == kUpperVersePhrases ? rules_.verseRest : rules_.phraseRest;
}

int FramePacer::repeats(const std::vector<std::u32string>& phrases) const {
    int count = 0;
    std::u32string before;
    for (std::size_t phrase = 0; phrase < kPhraseCount; ++phrase) {
        count += repeatCount(phrases[phrase], before);
        // A rest name equals no kana, so a repeat across phrases counts only when the rest between
        // them is 0 frames long.
        before = restAfter(phrase) > 0 ? std::u32string(kRestName)
                                       : std::u32string(1, phrases[phrase].back());
    }
    return count;
}

int FramePacer::minimumFrames(const std::vector<std::u32string>& phrases) const {
    checkPhrases(phrases);
    int rests = 0;
    for (std::size_t phrase = 0; phrase < kPhraseCount; ++phrase) {
        rests += restAfter(phrase);
    }
    return kanaCount(phrases) + repeats(phrases) + rests + rules_.finalHold;
}

std::optional<std::vector<std::u32string>> FramePacer::pace(
    const std::vector<std::u32string>& phrases, int frameTotal) const {
    const int needed = minimumFrames(phrases);
    if (frameTotal < needed) {
        return std::nullopt;
    }
    const long long kana = kanaCount(phrases);
    const long long spare = frameTotal - needed;

    std::vector<std::u32string> frames;
    frames.reserve(static_cast<std::size_t>(frameTotal));
    long long position = 0;  // index of the kana over the whole poem
    for (std::size_t phrase = 0; phrase < kPhraseCount; ++phrase) {
        for (const char32_t sound : phrases[phrase]) {
            // Kana i gets floor((i+1)s/n) - floor(is/n) extra frames: the shares differ by at
            // most one and add up to s exactly.
            const long long extra = (position + 1) * spare / kana - position * spare / kana;
            // With 5 kana and 7 spare frames the extras are 1, 1, 2, 1 and 2.
            appendKana(sound, 1 + extra, frames);
            ++position;
        }
        frames.insert(frames.end(), static_cast<std::size_t>(restAfter(phrase)),
                      std::u32string(kRestName));
    }
    // No rest follows the last phrase, so the last frame here is the last kana.
    frames.insert(frames.end(), static_cast<std::size_t>(rules_.finalHold), frames.back());
    return frames;
}

}  // namespace honokaze
