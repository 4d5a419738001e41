/*
 * Divides a card's frames among breath, upper verse, lower verse and hold, and fills them with the
 * poem's kana. stretchFrames does the sharing, and fits judges whether both verses have room in
 * it. minimumFrames and pace both rest on these two, so the minimum found is a total that pace
 * accepts.
 */
#include "tools/make_installation/TempoPacer.h"

#include <cstddef>
#include <stdexcept>

namespace honokaze {

TempoPacer::TempoPacer(Timing timing) : timing_(timing) {
    // A verse of no time would get no frames however large the total, and the search in
    // minimumFrames would not end.
    if (timing.breath < 0 || timing.finalHold < 0 || timing.upperVerse <= 0 ||
        timing.lowerVerse <= 0) {
        throw std::invalid_argument("both verses take some time and no stretch a negative one");
    }
}

std::array<int, 4> TempoPacer::stretchFrames(int frameTotal) const {
    const std::array<long long, 4> seconds = {timing_.breath, timing_.upperVerse,
                                              timing_.lowerVerse, timing_.finalHold};
    const long long whole = seconds[0] + seconds[1] + seconds[2] + seconds[3];
    std::array<int, 4> frames{};
    long long elapsed = 0;
    long long boundary = 0;
    for (std::size_t stretch = 0; stretch < frames.size(); ++stretch) {
        // Boundaries are rounded, not stretches, so the parts add up to the total. With times 1,
        // 6, 5, 3 and 100 frames the boundaries are 7, 47, 80 and 100, which gives 7, 40, 33 and
        // 20 frames.
        elapsed += seconds[stretch];
        // round(frameTotal * elapsed / whole), halves up; the last boundary is frameTotal.
        const long long next = (2 * frameTotal * elapsed + whole) / (2 * whole);
        frames[stretch] = static_cast<int>(next - boundary);
        boundary = next;
    }
    return frames;
}

TempoPacer::Verses TempoPacer::versesOf(const std::vector<std::u32string>& phrases) {
    checkPhrases(phrases);
    Verses verses;
    for (std::size_t phrase = 0; phrase < kPhraseCount; ++phrase) {
        (phrase < kUpperVersePhrases ? verses.upper : verses.lower) += phrases[phrase];
    }
    return verses;
}

bool TempoPacer::fits(const Verses& verses, const std::array<int, 4>& stretches) const {
    // The upper verse follows the breath's rest, if any; the lower verse its last kana.
    const std::u32string breath = stretches[0] > 0 ? std::u32string(kRestName) : U"";
    // Needs an upper verse that is not empty, as back() has no value otherwise.
    const std::u32string lastUpper(1, verses.upper.back());
    return stretches[1] >=
               static_cast<int>(verses.upper.size()) + repeatCount(verses.upper, breath) &&
           stretches[2] >=
               static_cast<int>(verses.lower.size()) + repeatCount(verses.lower, lastUpper);
}

int TempoPacer::minimumFrames(const std::vector<std::u32string>& phrases) const {
    const Verses verses = versesOf(phrases);
    // Ends: each verse's share grows with the frame total and passes its kana count.
    int frameTotal = static_cast<int>(verses.upper.size() + verses.lower.size());
    // The search starts at one frame per kana, below which nothing fits, and climbs by one, so the
    // first total that fits is the smallest.
    while (!fits(verses, stretchFrames(frameTotal))) {
        ++frameTotal;
    }
    return frameTotal;
}

std::optional<std::vector<std::u32string>> TempoPacer::pace(
    const std::vector<std::u32string>& phrases, int frameTotal) const {
    const Verses verses = versesOf(phrases);
    // Refused before the counts below are cast to unsigned sizes.
    if (frameTotal <= 0) {
        return std::nullopt;
    }
    const std::array<int, 4> stretches = stretchFrames(frameTotal);
    if (!fits(verses, stretches)) {
        return std::nullopt;
    }
    std::vector<std::u32string> frames;
    frames.reserve(static_cast<std::size_t>(frameTotal));
    frames.insert(frames.end(), static_cast<std::size_t>(stretches[0]), std::u32string(kRestName));
    spread(verses.upper, stretches[1], frames);
    spread(verses.lower, stretches[2], frames);
    // The hold repeats the frame the lower verse ended on, so it is taken after both verses are
    // laid out.
    const std::u32string last = frames.back();
    frames.insert(frames.end(), static_cast<std::size_t>(stretches[3]), last);
    return frames;
}

}  // namespace honokaze
