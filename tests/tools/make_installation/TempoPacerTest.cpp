/*
 * Checks how a poem's kana are laid over a number of frames: a breath of rest frames, the upper
 * verse of three phrases, the lower verse of two, and a hold on the last kana. Handwritten
 * sequences pin the small cases frame by frame; for the whole deck stretchFrames gives the four
 * parts, and spreadEvenly then judges each verse. A poem that does not fit gives an empty
 * optional, while an unusable timing or poem throws.
 */
#include "tools/make_installation/TempoPacer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/GameController.h"
#include "core/playback/CardTable.h"
#include "native/Utf8.h"
#include "tests/tools/make_installation/SpacedFrames.h"
#include "tools/make_installation/PoemFile.h"

namespace honokaze {
namespace {

using testsupport::frames;

const std::u32string kRest(FramePacing::kRestName);

// あい う えお | か きく: five kana in the upper verse, three in the lower.
const std::vector<std::u32string> kSmallPoem = {U"\u3042\u3044", U"\u3046", U"\u3048\u304A",
                                                U"\u304B", U"\u304D\u304F"};

// The upper verse has six frames for five kana, so お gets two; the lower has five for three, so か
// gets one and き and く two each. The three hold frames repeat く, which therefore fills the last
// five.
TEST(TempoPacerTest, PacesASmallPoemFrameByFrame) {
    // 15 frames for 1 + 6 + 5 + 3 seconds: a frame a second.
    const auto paced = TempoPacer(TempoPacer::kCurrent).pace(kSmallPoem, 15);
    ASSERT_TRUE(paced.has_value());
    EXPECT_EQ(*paced, frames("間 あ い う え お お か き き く く く く く"));
}

// The figures fit rounding the boundaries between stretches rather than the stretches themselves.
// For kCurrent at 74 frames the boundaries 4.93, 34.53 and 59.2 become 5, 35 and 59, giving 5, 30,
// 24 and 15. Rounding each stretch alone would give 5, 30, 25 and 15, one frame too many.
TEST(TempoPacerTest, SharesTheFramesInProportionToTheTimes) {
    struct Case {
        TempoPacer::Timing timing;
        int frameTotal;
        std::array<int, 4> stretches;  // breath, upper verse, lower verse, hold
    };
    for (const Case& testCase : {
             Case{TempoPacer::kCurrent, 70, {5, 28, 23, 14}},
             Case{TempoPacer::kCurrent, 72, {5, 29, 24, 14}},
             Case{TempoPacer::kCurrent, 74, {5, 30, 24, 15}},
             Case{TempoPacer::kClassic, 70, {5, 27, 22, 16}},
             Case{TempoPacer::kClassic, 72, {6, 27, 22, 17}},
             Case{TempoPacer::kClassic, 74, {6, 28, 23, 17}},
         }) {
        SCOPED_TRACE(testCase.frameTotal);
        const TempoPacer pacer(testCase.timing);
        EXPECT_EQ(pacer.stretchFrames(testCase.frameTotal), testCase.stretches);
    }
}

// A minimum is exact when it paces and one frame less does not. For the timing 0, 1, 1, 0, eight
// frames would split four and four, one short of the upper verse's five kana.
TEST(TempoPacerTest, FitsExactlyAndRefusesOneFrameLess) {
    for (const TempoPacer::Timing timing :
         {TempoPacer::kCurrent, TempoPacer::kClassic, TempoPacer::Timing{0, 1, 1, 0}}) {
        const TempoPacer pacer(timing);
        const int minimum = pacer.minimumFrames(kSmallPoem);
        SCOPED_TRACE(minimum);
        const auto exact = pacer.pace(kSmallPoem, minimum);
        ASSERT_TRUE(exact.has_value());
        EXPECT_EQ(exact->size(), static_cast<std::size_t>(minimum));
        EXPECT_FALSE(pacer.pace(kSmallPoem, minimum - 1).has_value());
    }
    // Without breath and hold, verses of equal time: of nine frames the boundary at 4.5 rounds
    // up, which gives the five kana of the upper verse their five frames.
    EXPECT_EQ(TempoPacer({0, 1, 1, 0}).minimumFrames(kSmallPoem), 9);
    EXPECT_FALSE(TempoPacer(TempoPacer::kCurrent).pace(kSmallPoem, 0).has_value());
}

// An upper verse without time or a negative breath is refused when the pacer is built; a poem with
// four phrases, or with an empty one, when it is handed in.
TEST(TempoPacerTest, RefusesTimingsWithoutVersesAndPoemsWithoutFivePhrases) {
    EXPECT_THROW(TempoPacer({1, 0, 5, 3}), std::invalid_argument);
    EXPECT_THROW(TempoPacer({-1, 6, 5, 3}), std::invalid_argument);
    const TempoPacer pacer(TempoPacer::kCurrent);
    EXPECT_THROW(pacer.pace({U"\u3042", U"\u3044", U"\u3046", U"\u3048"}, 70),
                 std::invalid_argument);
    EXPECT_THROW(pacer.minimumFrames({U"\u3042", U"", U"\u3046", U"\u3048", U"\u304A"}),
                 std::invalid_argument);
}

// Whether shown holds text's kana in order, one rest frame before each kana that follows the
// same kana (before being the name on the frame before shown), and every kana about the same
// number of frames: n / k or n / k + 1 of the n frames the rests leave.
bool spreadEvenly(const std::vector<std::u32string>& shown, const std::u32string& text,
                  const std::u32string& before) {
    // Rests are counted first, because the kana share the frames the rests leave. For あいいうえ in six
    // frames, one rest leaves five, so low is 5 / 5 = 1 and each kana may run for one or two
    // frames. The text must not be empty, since its length is the divisor.
    std::u32string previous = before;
    std::size_t rests = 0;
    for (const char32_t sound : text) {
        rests += previous == std::u32string(1, sound) ? 1 : 0;
        previous = std::u32string(1, sound);
    }
    const std::size_t low = (shown.size() - rests) / text.size();
    std::size_t frame = 0;
    previous = before;
    for (const char32_t sound : text) {
        const std::u32string name(1, sound);
        if (previous == name) {
            if (frame >= shown.size() || shown[frame] != kRest) {
                return false;
            }
            ++frame;
        }
        std::size_t run = 0;
        while (frame + run < shown.size() && shown[frame + run] == name) {
            ++run;
        }
        if (run < low || run > low + 1) {
            return false;
        }
        frame += run;
        previous = name;
    }
    return frame == shown.size();
}

TEST(TempoPacerTest, AKanaAfterTheSameKanaStartsWithOneRestFrame) {
    struct Case {
        std::vector<std::u32string> poem;
        std::string_view expected;  // in 15 frames, a frame a second
    };
    for (const Case& testCase : {
             // あい いう え | おお か: within a phrase, across phrases of a verse.
             Case{{U"\u3042\u3044", U"\u3044\u3046", U"\u3048", U"\u304A\u304A", U"\u304B"},
                  "間 あ い 間 い う え お 間 お か か か か か"},
             // あい う えお | おか き: across the verses.
             Case{{U"\u3042\u3044", U"\u3046", U"\u3048\u304A", U"\u304A\u304B", U"\u304D"},
                  "間 あ い う え お お 間 お か き き き き き"},
         }) {
        SCOPED_TRACE(testCase.expected);
        const TempoPacer pacer(TempoPacer::kCurrent);
        EXPECT_EQ(pacer.pace(testCase.poem, 15), frames(testCase.expected));
        // The minimum has to allow for the rest frame, or pacing with exactly that many would
        // fail.
        const int minimum = pacer.minimumFrames(testCase.poem);
        const auto fewest = pacer.pace(testCase.poem, minimum);
        ASSERT_TRUE(fewest.has_value());
        EXPECT_EQ(fewest->size(), static_cast<std::size_t>(minimum));
        EXPECT_FALSE(pacer.pace(testCase.poem, minimum - 1).has_value());
    }
}

TEST(TempoPacerTest, EveryPoemOfTheDeckFillsItsCardInBothPresets) {
    std::ifstream stream(HONOKAZE_POEMS_FILE, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    const PoemFile poems = PoemFile::parse(text.str(), "poems.txt");

    for (const TempoPacer::Timing timing : {TempoPacer::kCurrent, TempoPacer::kClassic}) {
        const TempoPacer pacer(timing);
        for (const Poem& poem : poems.poems()) {
            SCOPED_TRACE(poem.key);
            // The key is compared first because std::stoi throws on a key without digits; for a
            // card it drops the zeros, so 007 becomes 7.
            const int frameTotal = poem.key == PoemFile::kTestKey
                                       ? GameController::kTestFrameTotal
                                       : CardTable::lookup(std::stoi(poem.key))->frameTotal;
            const auto paced = pacer.pace(poem.phrases, frameTotal);
            ASSERT_TRUE(paced.has_value());
            ASSERT_EQ(paced->size(), static_cast<std::size_t>(frameTotal));

            const std::array<int, 4> stretches = pacer.stretchFrames(frameTotal);
            // Half-open, from up to but not including to. For kCurrent at 70 frames the parts are
            // 0 to 5, 5 to 33, 33 to 56 and 56 to 70.
            const auto slice = [&](int from, int to) {
                return std::vector<std::u32string>(paced->begin() + from, paced->begin() + to);
            };
            const int upperEnd = stretches[0] + stretches[1];
            const int lowerEnd = upperEnd + stretches[2];
            EXPECT_EQ(slice(0, stretches[0]),
                      std::vector<std::u32string>(static_cast<std::size_t>(stretches[0]), kRest));
            EXPECT_TRUE(spreadEvenly(slice(stretches[0], upperEnd),
                                     poem.phrases[0] + poem.phrases[1] + poem.phrases[2], kRest));
            // The lower verse starts from the last kana of the upper one, so a repeat across the
            // boundary must show its rest frame. The upper verse above starts from the rest name,
            // which no kana equals.
            EXPECT_TRUE(spreadEvenly(slice(upperEnd, lowerEnd), poem.phrases[3] + poem.phrases[4],
                                     std::u32string(1, poem.phrases[2].back())));
            const std::u32string last(1, poem.phrases.back().back());
            EXPECT_EQ(slice(lowerEnd, frameTotal),
                      std::vector<std::u32string>(static_cast<std::size_t>(stretches[3]), last));
        }
    }
}

}  // namespace
}  // namespace honokaze
