#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <numeric>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/app/Messages.h"
#include "core/playback/CardTable.h"
#include "tests/support/Availability.h"
#include "tests/win32/MainWindowFixture.h"
#include "tests/win32/support/MessageBoxAnswerer.h"
#include "tests/win32/support/MessagePump.h"
#include "win32/dialogs/AboutBox.h"

// Whole games on the real window: every command through its button, menu entry or key, the
// slider through the scroll bar's own messages, the timer's ticks sent or, where it matters,
// from the real timer, and the message boxes the game opens answered from a helper thread.

namespace honokaze::win32 {
namespace {

constexpr const char* kReady = testsupport::Availability::kReady;
constexpr const char* kShuffled = testsupport::Availability::kShuffled;
constexpr const char* kStartedCard = testsupport::Availability::kStartedCard;
constexpr const char* kCardEnded = testsupport::Availability::kCardEnded;
constexpr const char* kNextCard = testsupport::Availability::kNextCard;
constexpr const char* kTestPlaying = testsupport::Availability::kTestPlaying;

// How long a test waits for something before it gives up; only there so that a fault cannot
// hang the suite.
constexpr ULONGLONG kPatience = 30000;

using testsupport::AnsweredBox;
using testsupport::MessageBoxAnswerer;

// Counts the ticks of the real timer that the window's message loop takes from the queue while
// the timer is on: each of them plays a frame. (One that was on its way when the timer went
// off is passed over, by the window as here.)
class TimerTickCounter {
public:
    explicit TimerTickCounter(const WindowTimer& timer)
        : hook_(SetWindowsHookExW(WH_GETMESSAGE, &count, nullptr, GetCurrentThreadId())) {
        timer_ = &timer;
        ticks_ = 0;
    }
    TimerTickCounter(const TimerTickCounter&) = delete;
    TimerTickCounter& operator=(const TimerTickCounter&) = delete;
    ~TimerTickCounter() {
        UnhookWindowsHookEx(hook_);
        timer_ = nullptr;
    }

    bool hooked() const { return hook_ != nullptr; }
    // The ticks since the last call.
    int take() { return std::exchange(ticks_, 0); }

private:
    static LRESULT CALLBACK count(int code, WPARAM wParam, LPARAM lParam) {
        const MSG& message = *reinterpret_cast<const MSG*>(lParam);
        if (code == HC_ACTION && wParam == PM_REMOVE && message.message == TimerATickMessage &&
            message.wParam == TimerAId && timer_ != nullptr && timer_->enabled() &&
            timer_->interval() > 0) {
            ++ticks_;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // The hook runs on this thread only.
    static inline const WindowTimer* timer_ = nullptr;
    static inline int ticks_ = 0;
    HHOOK hook_;
};

// Hides the picture area while it lives. Under Wine, stretching a frame over the picture area
// costs several milliseconds, which would make the 7000 frames of a whole deck take a minute;
// each frame's picture is still loaded from its file, only not painted.
class PictureAreaHidden {
public:
    explicit PictureAreaHidden(HWND area) : area_(area) { ShowWindow(area_, SW_HIDE); }
    PictureAreaHidden(const PictureAreaHidden&) = delete;
    PictureAreaHidden& operator=(const PictureAreaHidden&) = delete;
    ~PictureAreaHidden() { ShowWindow(area_, SW_SHOW); }

private:
    HWND area_;
};

class GameWindowTest : public MainWindowFixture {
public:  // the step table below drives the fixture from lambdas
    using MainWindowFixture::choose;
    using MainWindowFixture::click;
    using MainWindowFixture::commands;
    using MainWindowFixture::control;
    using MainWindowFixture::press;
    using MainWindowFixture::text;
    using MainWindowFixture::tick;
    using MainWindowFixture::ticksToEnd;

    const GameState& state() const { return window->controller().state(); }

    // A request of the scroll bar, as it sends it to its parent.
    void scroll(int request, int position = 0) {
        SendMessageW(window->hwnd(), WM_HSCROLL, MAKEWPARAM(request, position),
                     reinterpret_cast<LPARAM>(control(HScroll1Id)));
    }
    // The thumb dragged to value and let go there.
    void dragThumb(int value) {
        scroll(SB_THUMBTRACK, value);
        scroll(SB_THUMBPOSITION, value);
        scroll(SB_ENDSCROLL);
    }
    void type(int box, const wchar_t* text) { SetWindowTextW(control(box), text); }

    // Runs action and answers every message box it opens; gives their texts.
    std::vector<std::wstring> answering(const std::function<void()>& action) {
        MessageBoxAnswerer answerer;
        action();
        std::vector<std::wstring> texts;
        for (const AnsweredBox& box : answerer.finish()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    // Runs the window's messages until done holds; false when it did not within the patience.
    bool pumpUntil(const std::function<bool()>& done) {
        return testsupport::pumpUntil([this] { pump(); }, done, kPatience, 5);
    }

    // The card number a picture path of the test installation shows, 0 for any other picture.
    int cardShown() const {
        const std::wstring prefix = install.pictureFolder() + L"\\c";
        const std::wstring& path = window->picturePath();
        if (path.compare(0, prefix.size(), prefix) != 0 || path.size() < prefix.size() + 5) {
            return 0;
        }
        return std::stoi(path.substr(prefix.size(), path.size() - prefix.size() - 4));
    }
};

TEST_F(GameWindowTest, EveryCommandLeavesTheAvailabilityOfItsRow) {
    struct Step {
        const char* what;
        std::function<void(GameWindowTest&)> act;
        const char* row;
        Phase phase;
        bool timerOn;
    };
    const std::vector<Step> steps = {
        {"start-up", [](auto&) {}, kReady, Phase::Ready, false},
        {"Next button while off", [](auto& t) { t.click(cmdNextId); }, kReady, Phase::Ready, false},
        {"Test button", [](auto& t) { t.click(cmdTestId); }, kTestPlaying, Phase::Testing, true},
        {"test ends", [](auto& t) { t.ticksToEnd(); }, kReady, Phase::Ready, false},
        {"Shuffle button", [](auto& t) { t.click(cmdShuffleId); }, kShuffled, Phase::Ready, false},
        {"F12 again", [](auto& t) { t.press(VK_F12); }, kShuffled, Phase::Ready, false},
        {"Shuffle entry again", [](auto& t) { t.choose(mnuShuffleId); }, kShuffled, Phase::Ready,
         false},
        {"Start refused",
         [](auto& t) {
             t.type(Text1Id, L"");
             EXPECT_EQ(t.answering([&] { t.click(cmdStartId); }),
                       std::vector<std::wstring>{Messages::kEnterNumber});
             EXPECT_EQ(t.text(Text1Id), L"500");
         },
         kShuffled, Phase::Ready, false},
        {"Start entry", [](auto& t) { t.choose(mnuStartId); }, kStartedCard, Phase::Reading, true},
        {"F2 while the first card plays", [](auto& t) { t.press(VK_F2); }, kNextCard,
         Phase::Reading, true},
        {"first card ends", [](auto& t) { t.ticksToEnd(); }, kCardEnded, Phase::Ready, false},
        {"Next button", [](auto& t) { t.click(cmdNextId); }, kNextCard, Phase::Reading, true},
        {"second card ends", [](auto& t) { t.ticksToEnd(); }, kCardEnded, Phase::Ready, false},
        {"Next entry", [](auto& t) { t.choose(mnuNextId); }, kNextCard, Phase::Reading, true},
        {"third card ends", [](auto& t) { t.ticksToEnd(); }, kCardEnded, Phase::Ready, false},
        {"Enter", [](auto& t) { t.press(VK_RETURN); }, kNextCard, Phase::Reading, true},
        {"fourth card ends", [](auto& t) { t.ticksToEnd(); }, kCardEnded, Phase::Ready, false},
        {"Reset between cards", [](auto& t) { t.choose(mnuResetId); }, kReady, Phase::Ready, false},
        {"Shuffle entry", [](auto& t) { t.choose(mnuShuffleId); }, kShuffled, Phase::Ready, false},
        {"Reset before Start", [](auto& t) { t.choose(mnuResetId); }, kReady, Phase::Ready, false},
        {"Test after Reset", [](auto& t) { t.click(cmdTestId); }, kTestPlaying, Phase::Testing,
         true},
        {"Test during the test", [](auto& t) { t.click(cmdTestId); }, kTestPlaying, Phase::Testing,
         true},
        {"test ends again", [](auto& t) { t.ticksToEnd(); }, kReady, Phase::Ready, false},
        {"F12", [](auto& t) { t.press(VK_F12); }, kShuffled, Phase::Ready, false},
        {"F1", [](auto& t) { t.press(VK_F1); }, kStartedCard, Phase::Reading, true},
        {"Reset while a card plays", [](auto& t) { t.choose(mnuResetId); }, kReady, Phase::Ready,
         false},
        {"Shuffle and Start buttons",
         [](auto& t) {
             t.click(cmdShuffleId);
             t.click(cmdStartId);
         },
         kStartedCard, Phase::Reading, true},
        {"to the last card",
         [](auto& t) {
             const PictureAreaHidden hidden(t.control(Image1Id));
             t.ticksToEnd();
             for (int position = 2; position <= 100; ++position) {
                 t.click(cmdNextId);
                 t.ticksToEnd();
             }
         },
         kCardEnded, Phase::Ready, false},
        {"Next past the last card", [](auto& t) { t.click(cmdNextId); }, kNextCard, Phase::Reading,
         true},
        {"deck end", [](auto& t) { t.tick(); }, kReady, Phase::Ready, false},
        {"Shuffle after the deck end", [](auto& t) { t.click(cmdShuffleId); }, kShuffled,
         Phase::Ready, false},
    };
    ASSERT_TRUE(open());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*this);
        EXPECT_EQ(commands(), step.row);
        EXPECT_EQ(state().phase, step.phase);
        EXPECT_EQ(window->timer().enabled(), step.timerOn);
    }
    EXPECT_TRUE(failures.empty());
}

TEST_F(GameWindowTest, TheSliderActsOnEachStepAndWhenTheThumbIsLetGo) {
    struct Step {
        const char* what;
        WPARAM request;
        int value;  // the slider's value afterwards; the Change runs when it changed
    };
    const Step steps[] = {
        {"arrow right", MAKEWPARAM(SB_LINERIGHT, 0), 501},
        {"arrow left", MAKEWPARAM(SB_LINELEFT, 0), 500},
        {"page right", MAKEWPARAM(SB_PAGERIGHT, 0), 501},
        {"page left", MAKEWPARAM(SB_PAGELEFT, 0), 500},
        {"thumb dragged", MAKEWPARAM(SB_THUMBTRACK, 1200), 500},
        {"thumb let go", MAKEWPARAM(SB_THUMBPOSITION, 1200), 1200},
        {"end of the drag", MAKEWPARAM(SB_ENDSCROLL, 0), 1200},
        {"thumb let go where it was", MAKEWPARAM(SB_THUMBPOSITION, 1200), 1200},
        {"Home", MAKEWPARAM(SB_LEFT, 0), 1},
        {"arrow left at the lowest", MAKEWPARAM(SB_LINELEFT, 0), 1},
        {"thumb let go at the highest", MAKEWPARAM(SB_THUMBPOSITION, 3000), 3000},
        {"page right at the highest", MAKEWPARAM(SB_PAGERIGHT, 0), 3000},
        {"End", MAKEWPARAM(SB_RIGHT, 0), 3000},
        {"thumb let go at the lowest", MAKEWPARAM(SB_THUMBPOSITION, 1), 1},
    };
    ASSERT_TRUE(open());
    int value = 500;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // A mark in the box shows whether the Change ran: it writes the value over it.
        type(Text1Id, L"mark");
        SendMessageW(window->hwnd(), WM_HSCROLL, step.request,
                     reinterpret_cast<LPARAM>(control(HScroll1Id)));
        EXPECT_EQ(window->sliderValue(), step.value);
        EXPECT_EQ(GetScrollPos(control(HScroll1Id), SB_CTL), step.value);
        EXPECT_EQ(text(Text1Id), step.value != value ? std::to_wstring(step.value) : L"mark");
        EXPECT_EQ(window->timer().interval(), static_cast<std::uint32_t>(step.value));
        value = step.value;
    }
    // The window's own scroll bar, or any other, is not the slider.
    type(Text1Id, L"mark");
    SendMessageW(window->hwnd(), WM_HSCROLL, MAKEWPARAM(SB_LINELEFT, 0), 0);
    EXPECT_EQ(window->sliderValue(), 1);
    EXPECT_EQ(text(Text1Id), L"mark");
    EXPECT_FALSE(window->timer().enabled()) << "the slider alone starts nothing";
    EXPECT_TRUE(failures.empty());
}

TEST_F(GameWindowTest, SliderStepsChangeTheRunningIntervalAtOnce) {
    ASSERT_TRUE(open());
    click(cmdTestId);
    tick();
    scroll(SB_LINERIGHT);
    EXPECT_EQ(window->timer().interval(), 501u);
    scroll(SB_LINELEFT);
    scroll(SB_LINELEFT);
    EXPECT_EQ(window->timer().interval(), 499u);
    dragThumb(20);
    EXPECT_EQ(window->timer().interval(), 20u);
    EXPECT_TRUE(window->timer().enabled()) << "the sequence plays on";
    EXPECT_EQ(state().phase, Phase::Testing);
    EXPECT_EQ(state().frameNo, 1);
    EXPECT_EQ(ticksToEnd(), 71);
}

TEST_F(GameWindowTest, ARefusalDuringTheTestLetsTheTestEndBehindTheOpenMessage) {
    ASSERT_TRUE(open());
    dragThumb(10);
    click(cmdTestId);
    ASSERT_EQ(state().phase, Phase::Testing);
    type(Text1Id, L"");
    const HWND shuffle = control(cmdShuffleId);
    TimerTickCounter timerTicks(window->timer());
    ASSERT_TRUE(timerTicks.hooked());
    std::vector<AnsweredBox> boxes;
    {
        // The test ends while the message is open: its last tick turns Shuffle on again.
        MessageBoxAnswerer answerer([shuffle] { return IsWindowEnabled(shuffle) != FALSE; });
        click(cmdTestId);
        boxes = answerer.finish();
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, Messages::kEnterNumber);
    EXPECT_TRUE(boxes[0].conditionHeld) << "the test ended behind the open message";
    EXPECT_EQ(timerTicks.take(), 72) << "the message's own loop ran the ticks, one frame each";
    EXPECT_EQ(window->picturePath(), picture(L"t71"));
    EXPECT_EQ(state().frameNo, 0);
    EXPECT_EQ(state().phase, Phase::Ready);
    EXPECT_EQ(commands(), kReady);
    EXPECT_FALSE(window->timer().enabled());
    EXPECT_EQ(window->sliderValue(), 500);
    EXPECT_EQ(text(Text1Id), L"500");
    EXPECT_EQ(window->timer().interval(), 500u);
    EXPECT_TRUE(failures.empty());
}

// A whole deck is some 7000 frames: ticked one by one by the real timer, it takes from twenty
// seconds to over a minute, as fast as the timer can tick here. So the test follows each tick
// of the real timer with kTicksPerTimerTick - 1 ticks of its own; the game still moves only
// while the real timer ticks.
constexpr int kTicksPerTimerTick = 10;

TEST_F(GameWindowTest, ARefusalIsModalToTheWholeProgramAndGivesTheKeyboardBack) {
    ASSERT_TRUE(open());
    choose(mnuVarId);
    const HWND about = AboutBox::window();
    ASSERT_NE(about, nullptr);
    for (const wchar_t* entry : {L"", L"5000"}) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(entry)));
        SetFocus(control(Text1Id));
        type(Text1Id, entry);
        const HWND main = window->hwnd();
        std::vector<AnsweredBox> boxes;
        {
            // Read from the helper thread while the message is open.
            MessageBoxAnswerer answerer(
                [main, about] { return !IsWindowEnabled(main) && !IsWindowEnabled(about); });
            click(cmdTestId);
            boxes = answerer.finish();
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].conditionHeld)
            << "neither the main window nor the About box took input";
        EXPECT_TRUE(IsWindowEnabled(main));
        EXPECT_TRUE(IsWindowEnabled(about));
        EXPECT_EQ(GetActiveWindow(), main);
        EXPECT_EQ(GetFocus(), control(Text1Id));
    }
    DestroyWindow(about);
}

TEST_F(GameWindowTest, AWholeGameOnTheRealTimerReadsEachCardOnceInTheShuffledOrder) {
    ASSERT_TRUE(open());
    TimerTickCounter timerTicks(window->timer());
    ASSERT_TRUE(timerTicks.hooked());
    // Plays the sequence that runs to its end; false when it did not end in time.
    auto play = [&] {
        timerTicks.take();
        return pumpUntil([&] {
            for (int extra = timerTicks.take() * (kTicksPerTimerTick - 1); extra > 0; --extra) {
                tick();
            }
            return state().phase == Phase::Ready;
        });
    };

    const PictureAreaHidden hidden(control(Image1Id));
    dragThumb(1);
    ASSERT_EQ(text(Text1Id), L"1");
    press(VK_F12);
    const auto order = state().cardOrder;
    click(cmdStartId);
    std::vector<int> read;
    for (int position = 1; position <= 100; ++position) {
        SCOPED_TRACE(position);
        ASSERT_EQ(commands(), position == 1 ? kStartedCard : kNextCard);
        EXPECT_EQ(text(Text2Id), std::to_wstring(101 - position));
        ASSERT_TRUE(play()) << "the card ends";
        ASSERT_EQ(commands(), kCardEnded);
        read.push_back(cardShown());
        // Enter, F2 and the button in turn; the last Next is a click, which lets no tick in
        // before the end is looked at.
        switch (position % 3) {
            case 0:
                press(VK_RETURN);
                break;
            case 2:
                press(VK_F2);
                break;
            default:
                click(cmdNextId);
                break;
        }
    }
    EXPECT_EQ(text(Text2Id), L"0");
    EXPECT_EQ(commands(), kNextCard);
    EXPECT_EQ(cardShown(), read.back()) << "the end picture comes with the next tick";
    timerTicks.take();
    ASSERT_TRUE(pumpUntil([&] { return state().phase == Phase::Ready; }));
    EXPECT_EQ(timerTicks.take(), 1);
    EXPECT_EQ(window->picturePath(), picture(L"\uFF19"));
    EXPECT_EQ(commands(), kReady);
    EXPECT_FALSE(window->timer().enabled());
    EXPECT_EQ(state().deckPos, 0);

    EXPECT_EQ(read, std::vector<int>(order.begin() + 1, order.begin() + 101))
        << "in the shuffled order";
    std::vector<int> sorted = read;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> deck(100);
    std::iota(deck.begin(), deck.end(), 1);
    EXPECT_EQ(sorted, deck) << "each card once";
    EXPECT_TRUE(failures.empty());

    click(cmdShuffleId);
    EXPECT_EQ(commands(), kShuffled);
    EXPECT_EQ(text(Text2Id), L"100") << "a new game counts the whole deck";
}

TEST_F(GameWindowTest, TestDuringTheTestTakesTheSpeedWithoutRestarting) {
    ASSERT_TRUE(open());
    click(cmdTestId);
    for (int i = 0; i < 10; ++i) {
        tick();
    }
    type(Text1Id, L"800");
    click(cmdTestId);
    EXPECT_EQ(commands(), kTestPlaying);
    EXPECT_EQ(window->timer().interval(), 800u);
    EXPECT_EQ(window->sliderValue(), 800);
    EXPECT_EQ(window->picturePath(), picture(L"t9"));
    EXPECT_EQ(ticksToEnd(), 62) << "72 frames in all";
    EXPECT_EQ(window->picturePath(), picture(L"t71"));
}

TEST_F(GameWindowTest, StartTakesTheWholePartOfASliderSpeedAndRefusesAnyOtherEntry) {
    struct Case {
        const wchar_t* entry;
        int speed;  // 0: refused, with the message
        const wchar_t* refusal = nullptr;
    };
    constexpr const wchar_t* kNumber = Messages::kEnterNumber;
    constexpr const wchar_t* kRange = Messages::kSpeedOutOfRange;
    const Case cases[] = {
        {L"", 0, kNumber},
        {L"0", 0, kNumber},
        {L"abc", 0, kNumber},
        {L"   ", 0, kNumber},
        {L"00", 0, kRange},
        {L"0.5", 0, kRange},
        {L"-3", 0, kRange},
        {L"3001", 0, kRange},
        {L"5000", 0, kRange},
        {L"70000", 0, kRange},
        {L"1", 1},
        {L"3000", 3000},
        {L"3000.9", 3000},
        {L"1.5", 1},
        {L" 12 ", 12},
        {L"１２", 12},
    };
    ASSERT_TRUE(open());
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.entry)));
        choose(mnuResetId);
        dragThumb(40);  // so that a move back to 500 shows
        click(cmdShuffleId);
        type(Text1Id, c.entry);
        const std::vector<std::wstring> messages = answering([&] { click(cmdStartId); });
        if (c.speed == 0) {
            EXPECT_EQ(messages, std::vector<std::wstring>{c.refusal});
            EXPECT_EQ(commands(), kShuffled);
            EXPECT_EQ(state().phase, Phase::Ready);
            EXPECT_EQ(state().deckPos, 0);
            EXPECT_FALSE(window->timer().enabled());
            EXPECT_EQ(window->sliderValue(), 500);
            EXPECT_EQ(text(Text1Id), L"500");
            EXPECT_EQ(window->timer().interval(), 500u);
        } else {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(commands(), kStartedCard);
            EXPECT_EQ(state().deckPos, 1);
            EXPECT_TRUE(window->timer().enabled());
            EXPECT_EQ(window->sliderValue(), c.speed);
            EXPECT_EQ(text(Text1Id), std::to_wstring(c.speed));
        }
    }
    EXPECT_TRUE(failures.empty());
}

TEST_F(GameWindowTest, NextTakesAnyIntervalTheTimerAccepts) {
    struct Case {
        const wchar_t* entry;
        std::uint32_t interval;
    };
    const Case cases[] = {{L"0", 0}, {L"0.5", 0}, {L"2.5", 2}, {L"4000", 4000}, {L"65535", 65535}};
    ASSERT_TRUE(open());
    const PictureAreaHidden hidden(control(Image1Id));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.entry)));
        choose(mnuResetId);
        type(Text1Id, L"500");
        click(cmdShuffleId);
        click(cmdStartId);
        ticksToEnd();
        type(Text1Id, c.entry);
        EXPECT_TRUE(answering([&] { click(cmdNextId); }).empty());
        EXPECT_EQ(commands(), kNextCard);
        EXPECT_EQ(state().phase, Phase::Reading);
        EXPECT_EQ(state().deckPos, 2);
        EXPECT_EQ(text(Text2Id), L"99");
        EXPECT_TRUE(window->timer().enabled());
        EXPECT_EQ(window->timer().interval(), c.interval);
        EXPECT_EQ(window->sliderValue(), 500) << "Next leaves the slider alone";
        EXPECT_EQ(text(Text1Id), c.entry);
    }
    // At 4000 and more the card still plays, tick by tick.
    EXPECT_EQ(ticksToEnd(), static_cast<int>(CardTable::lookup(state().cardOrder[2])->frameTotal));
    EXPECT_TRUE(failures.empty());
}

TEST_F(GameWindowTest, ANextAtSpeedZeroWaitsWithTheTimerOnUntilTheSliderMoves) {
    ASSERT_TRUE(open());
    click(cmdShuffleId);
    click(cmdStartId);
    ticksToEnd();
    const std::wstring firstCard = window->picturePath();
    type(Text1Id, L"0");
    click(cmdNextId);
    EXPECT_TRUE(window->timer().enabled());
    EXPECT_EQ(window->timer().interval(), 0u);
    tick();  // a tick that was already on its way
    const ULONGLONG until = GetTickCount64() + 300;
    while (GetTickCount64() < until) {
        pump();
        Sleep(5);
    }
    EXPECT_EQ(window->picturePath(), firstCard) << "no tick came";
    EXPECT_EQ(state().frameNo, 0);
    EXPECT_EQ(commands(), kNextCard);

    dragThumb(1);
    EXPECT_EQ(window->timer().interval(), 1u);
    ASSERT_TRUE(pumpUntil([&] { return state().phase == Phase::Ready; }))
        << "the real timer plays the card";
    EXPECT_EQ(window->picturePath(), picture(L"c" + std::to_wstring(state().cardOrder[2])));
    EXPECT_EQ(commands(), kCardEnded);
}

TEST_F(GameWindowTest, ARefusedNextChangesNothingButTheSpeed) {
    struct Case {
        const wchar_t* speed;
        const wchar_t* remaining;
        const wchar_t* message;
    };
    const Case cases[] = {
        {L"abc", L"99", Messages::kEnterNumber},
        {L"", L"99", Messages::kEnterNumber},
        {L"65536", L"99", Messages::kNextSpeedOutOfRange},
        {L"-1", L"99", Messages::kNextSpeedOutOfRange},
        {L"40", L"", Messages::kEnterRemainingCount},
        {L"40", L"x", Messages::kEnterRemainingCount},
    };
    ASSERT_TRUE(open());
    const PictureAreaHidden hidden(control(Image1Id));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.speed) + L"|" + c.remaining));
        choose(mnuResetId);
        dragThumb(40);
        click(cmdShuffleId);
        click(cmdStartId);
        ticksToEnd();
        const std::wstring shown = window->picturePath();
        type(Text1Id, c.speed);
        type(Text2Id, c.remaining);
        EXPECT_EQ(answering([&] { press(VK_F2); }), std::vector<std::wstring>{c.message});
        EXPECT_EQ(state().deckPos, 1);
        EXPECT_EQ(state().phase, Phase::Ready);
        EXPECT_FALSE(window->timer().enabled());
        EXPECT_EQ(text(Text2Id), c.remaining);
        EXPECT_EQ(window->picturePath(), shown);
        EXPECT_EQ(commands(), kCardEnded) << "Next stays available";
        // A bad speed puts slider and box back to 500; a bad count leaves the speed alone.
        const bool badSpeed = std::wstring(c.message) != Messages::kEnterRemainingCount;
        EXPECT_EQ(window->sliderValue(), badSpeed ? 500 : 40);
        EXPECT_EQ(text(Text1Id), badSpeed ? L"500" : L"40");
        EXPECT_EQ(window->timer().interval(), badSpeed ? 500u : 40u);

        type(Text2Id, L"50");
        EXPECT_TRUE(answering([&] { click(cmdNextId); }).empty());
        EXPECT_EQ(state().deckPos, 2);
        EXPECT_EQ(text(Text2Id), L"49") << "the count goes on from what was typed";
    }
    EXPECT_TRUE(failures.empty());
}

}  // namespace
}  // namespace honokaze::win32
