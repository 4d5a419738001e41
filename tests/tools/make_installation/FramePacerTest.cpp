/*
 * Checks how a poem of five phrases is laid out over a fixed number of frames, one picture name
 * per frame. The first tests compare short poems with layouts written out in full or count the
 * frames of each kana. The last one paces every poem of the deck, splits the result at its rests
 * with layoutOf(), and compares it with what expectedLayout() derives from the phrases alone. A
 * total that is too small gives an empty optional, while malformed phrases or rules throw.
 */
#include "tools/make_installation/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <initializer_list>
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

const std::u32string kRest(FramePacer::kRestName);

std::vector<std::u32string> phrases(std::initializer_list<std::u32string_view> list) {
    return std::vector<std::u32string>(list.begin(), list.end());
}

TEST(FramePacerTest, PacesASmallPoemFrameByFrame) {
    // 8 kana, rests 2 + 2 + 5 + 2, hold 4: 23 frames at least, so 4 to spread. Kana i gets
    // floor((i+1)*4/8) - floor(i*4/8) of them: every second kana one more.
    const FramePacer pacer;
    // The last kana ends with six frames: its own, one of the four spare ones and the hold of
    // four.
    const auto paced = pacer.pace(phrases({U"\u3042\u3044", U"\u3046", U"\u3048\u304A", U"\u304B",
                                           U"\u304D\u304F"}),  // あい う えお か きく
                                  27);
    ASSERT_TRUE(paced.has_value());
    EXPECT_EQ(*paced, frames("あ い い 間 間 う 間 間 え え お 間 間 間 間 間 か か 間 間 "
                             "き く く く く く く"));
}

TEST(FramePacerTest, FitsExactlyAndRefusesOneFrameLess) {
    struct Case {
        FramePacer::Rules rules;
        int minimum;  // 8 kana plus three phrase rests, the verse rest and the hold
    };
    const auto poem =
        phrases({U"\u3042\u3044", U"\u3046", U"\u3048\u304A", U"\u304B", U"\u304D\u304F"});
    // The minimum is the kana, three phrase rests, one verse rest and the hold. For {1, 3, 2} that
    // is 8 + 3 * 1 + 3 + 2 = 16.
    for (const Case& testCase : {Case{{2, 5, 4}, 23}, Case{{0, 0, 0}, 8}, Case{{1, 3, 2}, 16}}) {
        const FramePacer pacer(testCase.rules);
        SCOPED_TRACE(testCase.minimum);
        EXPECT_EQ(pacer.minimumFrames(poem), testCase.minimum);
        const auto exact = pacer.pace(poem, testCase.minimum);
        ASSERT_TRUE(exact.has_value());
        EXPECT_EQ(exact->size(), static_cast<std::size_t>(testCase.minimum));
        EXPECT_FALSE(pacer.pace(poem, testCase.minimum - 1).has_value());
    }
    // With no rests and no hold the minimum leaves one frame for each kana and no rest picture at
    // all.
    EXPECT_EQ(*FramePacer({0, 0, 0}).pace(poem, 8), frames("あ い う え お か き く"));
}

TEST(FramePacerTest, SpreadsTheSpareFramesEvenlyOverTheKana) {
    // Eleven different kana, so every kana's frames can be counted.
    const auto poem = phrases({U"\u3042\u3044", U"\u3046\u3048", U"\u304A\u304B\u304D", U"\u304F",
                               U"\u3051\u3053\u3055"});
    const FramePacer pacer;
    const int minimum = pacer.minimumFrames(poem);
    // The totals lie on both sides of the eleven kana: 10 spare frames leave one kana without an
    // extra, 11 give one to each, and 23 give two to each and a third to one of them.
    for (const int spare : {0, 1, 5, 10, 11, 23, 40}) {
        SCOPED_TRACE(spare);
        const auto paced = pacer.pace(poem, minimum + spare);
        ASSERT_TRUE(paced.has_value());
        int total = 0;
        int fewest = 1000;
        int most = 0;
        for (const std::u32string& phrase : poem) {
            for (const char32_t sound : phrase) {
                int count = 0;
                for (const std::u32string& frame : *paced) {
                    count += frame == std::u32string(1, sound) ? 1 : 0;
                }
                // The hold shows the same picture as the last kana, so its frames are taken off
                // before the counts are compared.
                if (sound == poem.back().back()) {
                    count -= pacer.rules().finalHold;
                }
                // Each kana needs one frame in any case. What it has beyond that is its part of
                // the spare frames, and the parts must add up to all of them.
                total += count - 1;
                fewest = std::min(fewest, count);
                most = std::max(most, count);
            }
        }
        EXPECT_EQ(total, spare);
        EXPECT_LE(most - fewest, 1);
    }
}

TEST(FramePacerTest, RefusesAnythingButFiveNonEmptyPhrases) {
    const FramePacer pacer;
    // 70 frames are plenty for so few kana, so it is the phrases that are refused here and not the
    // length.
    EXPECT_THROW(pacer.pace(phrases({U"\u3042", U"\u3044", U"\u3046", U"\u3048"}), 70),
                 std::invalid_argument);
    EXPECT_THROW(pacer.pace(phrases({U"\u3042", U"\u3044", U"", U"\u3048", U"\u304A"}), 70),
                 std::invalid_argument);
    // Negative rules are refused by the constructor, before any poem is paced.
    EXPECT_THROW(FramePacer({2, -1, 4}), std::invalid_argument);
}

// Splits frames into the stretches between rests and the lengths of the rests.
struct Layout {
    std::vector<std::vector<std::u32string>> spoken;
    std::vector<int> rests;
};

Layout layoutOf(const std::vector<std::u32string>& paced) {
    Layout layout;
    // Starting as if in a rest makes the first kana open the first stretch without recording a
    // rest before it.
    bool inRest = true;
    for (const std::u32string& frame : paced) {
        if (frame == kRest) {
            // Only the first frame of a rest adds an entry, and the frames after it count that
            // entry up. A rest after the last kana would add one too, and so would not match the
            // expected rests.
            if (!inRest) {
                layout.rests.push_back(0);
            }
            ++layout.rests.back();
            inRest = true;
        } else {
            if (inRest) {
                layout.spoken.emplace_back();
            }
            layout.spoken.back().push_back(frame);
            inRest = false;
        }
    }
    return layout;
}

// Whether frames show the kana of text in order, each at least once and nothing else.
bool showsInOrder(const std::vector<std::u32string>& shown, const std::u32string& text) {
    std::size_t frame = 0;
    for (const char32_t sound : text) {
        if (frame >= shown.size() || shown[frame] != std::u32string(1, sound)) {
            return false;
        }
        // Takes all frames of this kana at once. Two equal kana in a row could therefore never
        // match, which is why expectedLayout() cuts its pieces between them.
        while (frame < shown.size() && shown[frame] == std::u32string(1, sound)) {
            ++frame;
        }
    }
    return frame == shown.size();
}

// What a poem must show between its rests: the phrases, each cut where a kana follows the
// same kana (one rest frame there), and the rests between the phrases and the verses.
struct Expected {
    std::vector<std::u32string> pieces;
    std::vector<int> rests;
};

Expected expectedLayout(const std::vector<std::u32string>& phrases) {
    Expected expected;
    for (std::size_t phrase = 0; phrase < phrases.size(); ++phrase) {
        // A new phrase starts with an empty piece, so a kana that repeats the last one of the
        // phrase before adds no extra rest: the phrase rest already parts them.
        expected.pieces.emplace_back();
        for (const char32_t sound : phrases[phrase]) {
            // For example きくく becomes the pieces きく and く with a rest of 1 between them.
            if (!expected.pieces.back().empty() && expected.pieces.back().back() == sound) {
                expected.pieces.emplace_back();
                expected.rests.push_back(1);
            }
            expected.pieces.back().push_back(sound);
        }
        if (phrase + 1 < phrases.size()) {
            // The verse rest of 5 follows the third phrase and the other phrases are followed by
            // 2, as in the default rules. The expectation holds only for a pacer made with those.
            expected.rests.push_back(phrase == 2 ? 5 : 2);
        }
    }
    return expected;
}

TEST(FramePacerTest, AKanaAfterTheSameKanaStartsWithOneRestFrame) {
    struct Case {
        FramePacer::Rules rules;
        std::vector<std::u32string> poem;
        std::string_view expected;  // at the fewest frames
    };
    // The first poem needs 9 kana + 11 rest frames + 1 between the two く + 4 held = 25 frames, the
    // second 7 kana + 2 rests between equal kana = 9.
    const std::vector<Case> cases = {
        // あい う えお か きくく: the rest within a phrase.
        {{2, 5, 4},
         phrases({U"\u3042\u3044", U"\u3046", U"\u3048\u304A", U"\u304B", U"\u304D\u304F\u304F"}),
         "あ い 間 間 う 間 間 え お 間 間 間 間 間 か 間 間 き く 間 く く く く く"},
        // あい いう う え お without phrase rests: the rest across phrases.
        {{0, 0, 0},
         phrases({U"\u3042\u3044", U"\u3044\u3046", U"\u3046", U"\u3048", U"\u304A"}),
         "あ い 間 い う 間 う え お"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.expected);
        const FramePacer pacer(testCase.rules);
        const std::vector<std::u32string> expected = frames(testCase.expected);
        EXPECT_EQ(pacer.minimumFrames(testCase.poem), static_cast<int>(expected.size()));
        EXPECT_EQ(pacer.pace(testCase.poem, static_cast<int>(expected.size())), expected);
        // The extra rest frame counts towards the minimum, so one frame less is refused and the
        // rest is not dropped to make the poem fit.
        EXPECT_FALSE(pacer.pace(testCase.poem, static_cast<int>(expected.size()) - 1));
    }
}

TEST(FramePacerTest, EveryPoemOfTheDeckFillsItsCardAsAReaderWould) {
    std::ifstream stream(HONOKAZE_POEMS_FILE, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    const PoemFile poems = PoemFile::parse(text.str(), "poems.txt");
    const FramePacer pacer;

    for (const Poem& poem : poems.poems()) {
        SCOPED_TRACE(poem.key);
        // The test poem takes its length from the game controller. The other keys are card
        // numbers, which std::stoi turns into the number the card table is asked for.
        const int frameTotal = poem.key == PoemFile::kTestKey
                                   ? GameController::kTestFrameTotal
                                   : CardTable::lookup(std::stoi(poem.key))->frameTotal;
        const auto paced = pacer.pace(poem.phrases, frameTotal);
        ASSERT_TRUE(paced.has_value());
        ASSERT_EQ(paced->size(), static_cast<std::size_t>(frameTotal));

        const Layout layout = layoutOf(*paced);
        const Expected expected = expectedLayout(poem.phrases);
        EXPECT_EQ(layout.rests, expected.rests);  // no rest before or after
        // Must stop the test on a mismatch, because the loop below indexes both lists by the same
        // piece.
        ASSERT_EQ(layout.spoken.size(), expected.pieces.size());
        for (std::size_t piece = 0; piece < expected.pieces.size(); ++piece) {
            EXPECT_TRUE(showsInOrder(layout.spoken[piece], expected.pieces[piece])) << piece;
        }
        const std::u32string last(1, poem.phrases.back().back());
        // Five frames are the last kana's own one and the hold of four, the least it can have.
        for (std::size_t index = paced->size() - 5; index < paced->size(); ++index) {
            EXPECT_EQ((*paced)[index], last) << "the last sound is held";
        }
    }
}

}  // namespace
}  // namespace honokaze
