/*
 * Drives the game controller the way a window would: commands such as shuffle, start, next, test
 * and reset, with tick() in the place of the timer. The files are in memory and FakeView records
 * what the controller shows, so each test compares the view with controller.state(). Shuffle comes
 * before Start, Start reads the first card, and each Next reads the following one until a Next
 * past the last card ends the game. Test plays its own file outside the deck. The text boxes are
 * both input and output: tests type into view.text1 for the speed and view.text2 for the remaining
 * count.
 */
#include "core/app/GameController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/app/Messages.h"
#include "core/data/AppError.h"
#include "core/playback/CardTable.h"
#include "native/IconvCp932Decoder.h"
#include "tests/core/Fakes.h"
#include "tests/support/Availability.h"
#include "tests/support/FakeView.h"

namespace honokaze {
namespace {

using fakes::FakeFileSource;
using fakes::FixedClock;
using testsupport::Availability;
using testsupport::FakeView;

// An installation in memory: each card's file names one picture "c<card>", the test file "t".
class GameControllerTest : public ::testing::Test {
public:  // the step table below drives the fixture from lambdas
    GameControllerTest() {
        // With a single line in its file, a card shows the same picture on every tick, so any
        // frame tells which card is playing.
        for (int card = 1; card <= 100; ++card) {
            files.files[paths.cardFrameFile(CardTable::lookup(card)->fileEntry)] =
                "c" + std::to_string(card) + "\r\n";
        }
        files.files[paths.testFrameFile()] = "t\r\n";
        // Every test starts from the state that load() leaves.
        controller.load();
    }

    // The enabled state of the game commands (Availability's rows).
    std::string commands() const {
        // Puts all commands into one string, so that a single comparison with a row of
        // Availability covers them together.
        return Availability::row([&](Command c) { return view.enabled.at(c); });
    }

    // Ticks until the sequence that plays has ended (or nothing plays).
    int playSequence() {
        int ticks = 0;
        // In Phase::Ready the loop does not run and 0 is returned. The longest sequence has 74
        // frames, so 1000 is reached only by one that does not end, which then fails its test
        // instead of hanging.
        while (state().phase != Phase::Ready && view.timerOn && ticks < 1000) {
            controller.tick();
            ++ticks;
        }
        return ticks;
    }

    const GameState& state() const { return controller.state(); }

    FakeFileSource files;
    IconvCp932Decoder decoder;
    FakeView view;
    FixedClock clock;
    PathRules paths{L"C:\\k"};
    // Declared last, because it is built from the members above, which must already exist.
    GameController controller{view, files, decoder, paths, NumberFormat{}, clock};
};

constexpr const char* kReady = Availability::kReady;
constexpr const char* kShuffled = Availability::kShuffled;
constexpr const char* kStartedCard = Availability::kStartedCard;
constexpr const char* kCardEnded = Availability::kCardEnded;
constexpr const char* kNextCard = Availability::kNextCard;
constexpr const char* kTestPlaying = Availability::kTestPlaying;

TEST_F(GameControllerTest, LoadGivesTheStartUpState) {
    EXPECT_EQ(commands(), kReady);
    EXPECT_EQ(state().phase, Phase::Ready);
    EXPECT_FALSE(view.timerOn);
    EXPECT_EQ(view.interval, 500u);
    EXPECT_EQ(view.text1, L"500");
    EXPECT_EQ(view.text2, L"100");
    EXPECT_EQ(view.slider, 500);
    // The whole list is compared, so loading may show the title picture once and nothing else.
    EXPECT_EQ(view.pictures, std::vector<std::wstring>{paths.titlePicture()});
    EXPECT_EQ(state().deckPos, 0);
    EXPECT_EQ(state().frameNo, 0);
}

TEST_F(GameControllerTest, EveryCommandLeavesTheAvailabilityOfItsRow) {
    // One row of the table: an action, then the commands, the phase and the timer expected after
    // it.
    struct Step {
        const char* what;
        std::function<void(GameControllerTest&)> act;
        const char* row;
        Phase phase;
        bool timerOn;
    };
    // The steps run on one controller and each goes on from what the previous one left, so
    // inserting or moving a step changes what the later ones test.
    const std::vector<Step> steps = {
        {"Test from start-up", [](auto& t) { t.controller.test(); }, kTestPlaying, Phase::Testing,
         true},
        {"test ends", [](auto& t) { t.playSequence(); }, kReady, Phase::Ready, false},
        {"Shuffle after the test", [](auto& t) { t.controller.shuffle(); }, kShuffled, Phase::Ready,
         false},
        {"F12 again", [](auto& t) { t.controller.shuffle(); }, kShuffled, Phase::Ready, false},
        {"Start refused",
         [](auto& t) {
             // An empty speed box makes Start refuse. The refusal puts 500 back into the box, so
             // the next step can start without typing anything.
             t.view.text1 = L"";
             t.controller.start();
         },
         kShuffled, Phase::Ready, false},
        {"Start", [](auto& t) { t.controller.start(); }, kStartedCard, Phase::Reading, true},
        {"F2 while the first card plays", [](auto& t) { t.controller.next(); }, kNextCard,
         Phase::Reading, true},
        {"first card ends", [](auto& t) { t.playSequence(); }, kCardEnded, Phase::Ready, false},
        {"Next", [](auto& t) { t.controller.next(); }, kNextCard, Phase::Reading, true},
        {"second card ends", [](auto& t) { t.playSequence(); }, kCardEnded, Phase::Ready, false},
        {"Reset between cards", [](auto& t) { t.controller.reset(); }, kReady, Phase::Ready, false},
        {"Shuffle after Reset", [](auto& t) { t.controller.shuffle(); }, kShuffled, Phase::Ready,
         false},
        {"Reset before Start", [](auto& t) { t.controller.reset(); }, kReady, Phase::Ready, false},
        {"Test after Reset", [](auto& t) { t.controller.test(); }, kTestPlaying, Phase::Testing,
         true},
        {"Test during the test", [](auto& t) { t.controller.test(); }, kTestPlaying, Phase::Testing,
         true},
        {"test ends again", [](auto& t) { t.playSequence(); }, kReady, Phase::Ready, false},
        {"Shuffle", [](auto& t) { t.controller.shuffle(); }, kShuffled, Phase::Ready, false},
        {"Start", [](auto& t) { t.controller.start(); }, kStartedCard, Phase::Reading, true},
        {"Reset while a card plays", [](auto& t) { t.controller.reset(); }, kReady, Phase::Ready,
         false},
        {"whole game to the deck end",
         [](auto& t) {
             t.controller.shuffle();
             t.controller.start();
             t.playSequence();
             // Start read card 1, so Next runs for cards 2 to 100 and once more past the deck.
             // That last sequence is a single tick, which ends the game and brings back the
             // start-up row.
             for (int card = 2; card <= 101; ++card) {
                 t.controller.next();
                 t.playSequence();
             }
         },
         kReady, Phase::Ready, false},
        {"Shuffle after the deck end", [](auto& t) { t.controller.shuffle(); }, kShuffled,
         Phase::Ready, false},
    };
    for (const Step& step : steps) {
        step.act(*this);
        EXPECT_EQ(commands(), step.row) << step.what;
        EXPECT_EQ(state().phase, step.phase) << step.what;
        EXPECT_EQ(view.timerOn, step.timerOn) << step.what;
    }
}

TEST_F(GameControllerTest, AWholeGameReadsEachCardOnceInTheShuffledOrder) {
    controller.shuffle();
    // A copy, because the state lives on inside the controller while the game runs.
    const auto order = state().cardOrder;
    view.pictures.clear();

    controller.start();
    EXPECT_EQ(state().deckPos, 1);
    std::vector<std::wstring> firstFrames;
    std::vector<std::wstring> counts;
    for (int position = 1; position <= 100; ++position) {
        if (position > 1) {
            controller.next();
        }
        // Taken before the first tick: Start and Next set the count when the card begins, not when
        // it ends.
        counts.push_back(view.text2);
        EXPECT_EQ(state().frameList.size(), 0) << "each card starts with an empty frame list";
        // The index that the first picture of this card will get.
        const std::size_t shown = view.pictures.size();
        const int ticks = playSequence();
        // The number of ticks must be the frame total of the card that the shuffle put at this
        // position, so a wrong card with another total shows up here.
        EXPECT_EQ(ticks, CardTable::lookup(order[static_cast<std::size_t>(position)])->frameTotal);
        firstFrames.push_back(view.pictures[shown]);
    }
    for (int position = 1; position <= 100; ++position) {
        EXPECT_EQ(
            firstFrames[static_cast<std::size_t>(position - 1)],
            paths.framePicture(L"c" + std::to_wstring(order[static_cast<std::size_t>(position)])));
        // Position 1 shows 100 and position 100 shows 1: the card being read still counts as
        // remaining.
        EXPECT_EQ(counts[static_cast<std::size_t>(position - 1)], std::to_wstring(101 - position));
    }
    // With the comparison above this proves that no card was read twice.
    EXPECT_EQ(std::set<std::wstring>(firstFrames.begin(), firstFrames.end()).size(), 100u);

    // Next itself only moves to position 101 and starts the timer. The end picture and the return
    // to Phase::Ready wait for the tick.
    controller.next();  // past the last card
    EXPECT_EQ(state().deckPos, 101);
    EXPECT_EQ(view.text2, L"0");
    EXPECT_TRUE(view.timerOn);
    // Counted here to prove that the tick adds exactly one picture.
    const std::size_t shown = view.pictures.size();
    controller.tick();
    EXPECT_EQ(view.pictures.size(), shown + 1)
        << "the tick past the deck shows only the end picture";
    EXPECT_EQ(view.lastPicture(), paths.endPicture());
    EXPECT_EQ(state().deckPos, 0);
    EXPECT_EQ(state().phase, Phase::Ready);
    EXPECT_FALSE(view.timerOn);
    EXPECT_EQ(commands(), kReady);

    controller.shuffle();
    EXPECT_EQ(view.text2, L"100") << "a new game counts from the whole deck";
}

// The count a user typed survives every shuffle but the first after a finished deck, which
// starts the new game from the whole deck instead of going on from 0.
TEST_F(GameControllerTest, ShuffleKeepsATypedCountExceptForTheGameAfterTheDeckEnd) {
    // Begins with Start, so the deck must be shuffled already. Each step below ends with a
    // shuffle, which provides this for the step after it.
    const auto finishGame = [](GameControllerTest& t) {
        t.controller.start();
        t.playSequence();
        for (int card = 2; card <= 101; ++card) {
            t.controller.next();
            t.playSequence();
        }
    };
    struct Step {
        const char* what;
        std::function<void(GameControllerTest&)> before;  // what leads to the shuffle
        const wchar_t* typed;                             // typed just before it
        const wchar_t* after;                             // the count after it
    };
    // After a finished deck the first shuffle writes 100 whatever was typed, even with a test
    // played in between. The shuffle after that leaves the 30 alone, and so does one that follows
    // a Reset, as 55 shows.
    const std::vector<Step> steps = {
        {"after start-up", [](auto&) {}, L"42", L"42"},
        {"F12 again before Start", [](auto&) {}, L"7", L"7"},
        {"after Reset", [](auto& t) { t.controller.reset(); }, L"80", L"80"},
        {"after the test",
         [](auto& t) {
             t.controller.reset();
             t.controller.test();
             t.playSequence();
         },
         L"60", L"60"},
        {"first after the deck end", finishGame, L"0", L"100"},
        {"F12 again after that", [](auto&) {}, L"30", L"30"},
        {"first after a deck end and a test",
         [&](auto& t) {
             finishGame(t);
             t.controller.test();
             t.playSequence();
         },
         L"5", L"100"},
        {"after a deck end then Reset",
         [&](auto& t) {
             finishGame(t);
             t.controller.reset();
         },
         L"55", L"55"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.before(*this);
        // A sequence still running here would mean that the setup went wrong, and the later steps
        // would make no sense.
        ASSERT_EQ(state().phase, Phase::Ready);
        // Typed after the setup, because a Reset or a finished game writes its own count into the
        // box.
        view.text2 = step.typed;
        controller.shuffle();
        EXPECT_EQ(view.text2, step.after);
        EXPECT_EQ(commands(), kShuffled);
    }
}

TEST_F(GameControllerTest, ResetCutsASequenceShort) {
    controller.shuffle();
    controller.start();
    controller.tick();
    controller.tick();
    // A count other than 100 and a speed other than 500 show which of the two Reset restores: the
    // count goes back to 100, the speed stays at 700.
    view.text2 = L"42";
    controller.moveSlider(700);
    controller.reset();
    EXPECT_EQ(state().phase, Phase::Ready);
    EXPECT_FALSE(view.timerOn);
    EXPECT_EQ(state().frameNo, 0);
    EXPECT_EQ(state().listFill, 0);
    EXPECT_EQ(state().deckPos, 0);
    EXPECT_TRUE(state().frameList.empty());
    EXPECT_EQ(view.lastPicture(), paths.titlePicture());
    EXPECT_EQ(view.text2, L"100");
    EXPECT_EQ(view.slider, 700);
    EXPECT_EQ(view.text1, L"700");
    EXPECT_EQ(view.interval, 700u);
    const auto pictures = view.pictures.size();
    controller.tick();
    EXPECT_EQ(view.pictures.size(), pictures) << "a tick in Ready changes nothing";
}

TEST_F(GameControllerTest, AFailingPictureOrFileEndsTheHandlerWithTheFileNamed) {
    // Erased after load(), and test() is called outside the try block: starting the test must not
    // fail, only the tick that reads the file.
    files.files.erase(paths.testFrameFile());
    controller.test();
    try {
        controller.tick();
        FAIL();
    } catch (const AppError& e) {
        EXPECT_EQ(e.file(), paths.testFrameFile());
    }
}

struct SpeedEntryCase {
    const wchar_t* text;
    // Where the slider stands before the entry. A refusal must bring it to 500 from here, and an
    // accepted number may or may not move it.
    int sliderBefore;
    const wchar_t* refusal;  // the message, or nullptr when the entry is accepted
    int sliderAfter;
    const wchar_t* boxAfter;
    std::uint32_t interval;  // after Test
};

class SpeedEntryTest : public GameControllerTest,
                       public ::testing::WithParamInterface<SpeedEntryCase> {};

TEST_P(SpeedEntryTest, TestAppliesOrRefusesTheSpeedBox) {
    const SpeedEntryCase& c = GetParam();
    // Before the text is typed, since a slider change writes its own value into the box and would
    // overwrite the entry.
    controller.moveSlider(c.sliderBefore);
    view.text1 = c.text;
    controller.test();
    const bool accepted = c.refusal == nullptr;
    // Compares the whole list, so an accepted entry shows no message and a refused one shows a
    // single message.
    EXPECT_EQ(view.messages,
              accepted ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.refusal});
    EXPECT_EQ(state().phase, accepted ? Phase::Testing : Phase::Ready);
    EXPECT_EQ(view.timerOn, accepted);
    // For 800.7 the slider moves from 500 to 800, and that change rewrites the box, so the
    // interval is 800. For 500.7 it already stands at 500, nothing changes, the box keeps its text
    // and the interval is rounded to 501.
    EXPECT_EQ(view.slider, c.sliderAfter);
    EXPECT_EQ(view.text1, c.boxAfter);
    EXPECT_EQ(view.interval, c.interval);
}

// Accepted speeds run from 1 to 3000. A single 0 gets the same message as an empty box or text
// that is no number, but 00 counts as a number out of range. Full-width digits and spaces around
// the number are accepted, and a number too large for a double is refused as no number.
INSTANTIATE_TEST_SUITE_P(
    Entries, SpeedEntryTest,
    ::testing::Values(SpeedEntryCase{L"800.7", 500, nullptr, 800, L"800", 800},
                      SpeedEntryCase{L"500.7", 500, nullptr, 500, L"500.7", 501},
                      SpeedEntryCase{L"3000.4", 500, nullptr, 3000, L"3000", 3000},
                      SpeedEntryCase{L"1", 500, nullptr, 1, L"1", 1},
                      SpeedEntryCase{L" 250 ", 250, nullptr, 250, L" 250 ", 250},
                      SpeedEntryCase{L"１２０", 500, nullptr, 120, L"120", 120},
                      SpeedEntryCase{L"", 700, Messages::kEnterNumber, 500, L"500", 500},
                      SpeedEntryCase{L"0", 700, Messages::kEnterNumber, 500, L"500", 500},
                      SpeedEntryCase{L"00", 500, Messages::kSpeedOutOfRange, 500, L"500", 500},
                      SpeedEntryCase{L"0.5", 700, Messages::kSpeedOutOfRange, 500, L"500", 500},
                      SpeedEntryCase{L"-3", 700, Messages::kSpeedOutOfRange, 500, L"500", 500},
                      SpeedEntryCase{L"3001", 700, Messages::kSpeedOutOfRange, 500, L"500", 500},
                      SpeedEntryCase{L"70000", 700, Messages::kSpeedOutOfRange, 500, L"500", 500},
                      SpeedEntryCase{L"5000", 700, Messages::kSpeedOutOfRange, 500, L"500", 500},
                      SpeedEntryCase{L"abc", 700, Messages::kEnterNumber, 500, L"500", 500},
                      SpeedEntryCase{L"   ", 700, Messages::kEnterNumber, 500, L"500", 500},
                      SpeedEntryCase{L"-", 700, Messages::kEnterNumber, 500, L"500", 500},
                      SpeedEntryCase{L"1e400", 700, Messages::kEnterNumber, 500, L"500", 500}));

TEST_F(GameControllerTest, ARefusedStartLeavesTheShuffledStateSoTheFirstCardIsRead) {
    controller.shuffle();
    view.text1 = L"abc";
    controller.start();
    EXPECT_EQ(commands(), kShuffled);
    // Had the refused Start moved on, the second one would read the card at position 2 and skip
    // the first.
    EXPECT_EQ(state().deckPos, 0);
    EXPECT_EQ(view.text1, L"500");
    // Needs no typing, because the refusal has left 500 in the box.
    controller.start();
    EXPECT_EQ(state().deckPos, 1);
    controller.tick();
    EXPECT_EQ(view.lastPicture(), paths.framePicture(L"c" + std::to_wstring(state().cardOrder[1])));
}

TEST_F(GameControllerTest, TheSliderChangeRunsNestedAndOnlyOnAChange) {
    // Text that is not a number, so it survives only if the slider handler does not write to the
    // box.
    view.text1 = L"typed";
    controller.moveSlider(500);
    EXPECT_EQ(view.text1, L"typed") << "setting the value it holds is no change";
    controller.moveSlider(501);
    EXPECT_EQ(view.text1, L"501");
    EXPECT_EQ(view.interval, 501u);

    controller.test();
    controller.tick();
    // The test keeps playing: the new interval applies to the running timer, without another Test
    // command.
    controller.moveSlider(20);
    EXPECT_TRUE(view.timerOn) << "the running timer keeps going at the new interval";
    EXPECT_EQ(view.interval, 20u);
}

TEST_F(GameControllerTest, TestDuringTestChangesSpeedWithoutRestarting) {
    controller.test();
    for (int i = 0; i < 10; ++i) {
        controller.tick();
    }
    view.text1 = L"800";
    // The second Test only takes over the speed. frameNo stays at 10, which leaves 72 - 10 = 62
    // ticks.
    controller.test();
    EXPECT_EQ(view.interval, 800u);
    EXPECT_EQ(state().frameNo, 10);
    EXPECT_EQ(playSequence(), 62) << "72 frames in all";
}

TEST_F(GameControllerTest, ARefusalDuringTheTestLetsTheTestEndBehindTheMessage) {
    // Away from 500, so that the values after the refusal show that it really set them.
    controller.moveSlider(100);
    controller.test();
    controller.tick();
    view.text1 = L"";
    int ticksBehindTheMessage = 0;
    // FakeView calls this while the message is open, the way timer ticks go on behind a message
    // box. One of the 72 ticks has been played, so 71 remain.
    view.whileMessageOpen = [&] { ticksBehindTheMessage = playSequence(); };
    controller.test();
    EXPECT_EQ(ticksBehindTheMessage, 71);
    // The refusal finishes after the test has ended and must not bring it back: the phase stays
    // Ready while slider, box and interval go to 500.
    EXPECT_EQ(state().phase, Phase::Ready);
    EXPECT_EQ(commands(), kReady);
    EXPECT_TRUE(state().frameList.empty());
    EXPECT_EQ(view.slider, 500);
    EXPECT_EQ(view.text1, L"500");
    EXPECT_EQ(view.interval, 500u);
}

TEST_F(GameControllerTest, NextTakesAnyIntervalTheTimerAccepts) {
    struct Case {
        const wchar_t* text;
        std::uint32_t interval;
    };
    // The value is rounded to a whole number before the range of 0 to 65535 is checked: 65535.4
    // becomes 65535 and -0.4 becomes 0. A half goes to the even neighbour, so 2.5 gives 2. Test,
    // by contrast, takes nothing below 1 or above 3000.
    for (const Case& c : {Case{L"0", 0}, Case{L"4000", 4000}, Case{L"65535", 65535},
                          Case{L"2.5", 2}, Case{L"65535.4", 65535}, Case{L"-0.4", 0}}) {
        controller.shuffle();
        controller.start();
        playSequence();
        view.text1 = c.text;
        controller.next();
        EXPECT_EQ(state().phase, Phase::Reading) << c.text;
        EXPECT_TRUE(view.timerOn);
        EXPECT_EQ(view.interval, c.interval) << c.text;
        EXPECT_EQ(view.slider, 500) << "Next leaves the slider alone";
        EXPECT_EQ(view.text1, c.text);
        controller.reset();
        // Start reads this box too, so each case has to begin with a speed that it accepts.
        view.text1 = L"500";
    }
}

TEST_F(GameControllerTest, NextRefusesBadBoxesWithoutLosingACard) {
    struct Case {
        const wchar_t* speed;
        const wchar_t* remaining;
        const wchar_t* message;
    };
    // 65535.5 rounds to 65536 and is refused, while 65535.4 passes in the test above. The last two
    // cases have a good speed and fail on the remaining count alone.
    for (const Case& c :
         {Case{L"abc", L"99", Messages::kEnterNumber}, Case{L"", L"99", Messages::kEnterNumber},
          Case{L"65536", L"99", Messages::kNextSpeedOutOfRange},
          Case{L"70000", L"99", Messages::kNextSpeedOutOfRange},
          Case{L"-1", L"99", Messages::kNextSpeedOutOfRange},
          Case{L"-5", L"99", Messages::kNextSpeedOutOfRange},
          Case{L"65535.5", L"99", Messages::kNextSpeedOutOfRange},
          Case{L"500", L"", Messages::kEnterRemainingCount},
          Case{L"500", L"x", Messages::kEnterRemainingCount}}) {
        // PrintToString makes the wide text printable, since a trace message is narrow.
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.speed) + L"|" + c.remaining));
        controller.shuffle();
        controller.start();
        playSequence();
        // The messages pile up over the cases, and the check below expects exactly one.
        view.messages.clear();
        view.text1 = c.speed;
        view.text2 = c.remaining;
        controller.next();
        EXPECT_EQ(view.messages, std::vector<std::wstring>{c.message});
        // The position is still that of the first card, and the count keeps what was typed, so the
        // user can correct the box and press Next again.
        EXPECT_EQ(state().deckPos, 1);
        EXPECT_EQ(state().phase, Phase::Ready);
        EXPECT_FALSE(view.timerOn);
        EXPECT_EQ(view.text2, c.remaining);
        EXPECT_EQ(commands(), kCardEnded) << "Next stays available";
        view.text1 = L"500";
        view.text2 = L"50";
        controller.next();
        // One card further, not two: the refused Next did not use up a card.
        EXPECT_EQ(state().deckPos, 2);
        EXPECT_EQ(view.text2, L"49") << "the count goes on from what was typed";
        controller.reset();
    }
}

TEST_F(GameControllerTest, ANextAtSpeedZeroWaitsForTheSlider) {
    controller.shuffle();
    controller.start();
    playSequence();
    view.text1 = L"0";
    controller.next();
    EXPECT_TRUE(view.timerOn);
    EXPECT_EQ(view.interval, 0u);
    // Next left the slider at 500, so setting it to 500 would be no change and the interval would
    // stay 0.
    controller.moveSlider(501);
    EXPECT_EQ(view.interval, 501u);
}

TEST_F(GameControllerTest, QuickShufflesGiveDifferentOrders) {
    controller.shuffle();
    // Copied, because the second shuffle overwrites the order in the state.
    const auto first = state().cardOrder;
    controller.shuffle();
    // FixedClock moves on by one at each reading, so even shuffles that follow at once find
    // different times.
    EXPECT_NE(state().cardOrder, first);
    EXPECT_EQ(state().cardOrder[0], 0);
    EXPECT_EQ(state().cardOrder[101], 0);
}

}  // namespace
}  // namespace honokaze
