// Whatever the user types into the speed box (Text1) and the remaining-count box (Text2), then
// the commands that read them (Start, Next, Test) among the others, each only while its button
// or menu entry is enabled, as the window allows. Typing never ends the program: no exception
// comes out, the slider stays in range, every message is one of the two refusals, and the
// timer runs exactly while a sequence plays.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "core/app/Clock.h"
#include "core/app/GameController.h"
#include "core/app/Messages.h"
#include "core/app/NumberReader.h"
#include "core/data/AppError.h"
#include "core/playback/CardTable.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/HandCp932Decoder.h"
#include "tests/support/FakeView.h"
#include "tests/support/MemoryFileSource.h"

using namespace honokaze;
using namespace honokaze::fuzz;

namespace {

// Decimal separators and signs a user's locale may give, some of them odd on purpose.
const std::array<NumberFormat, 7> kFormats = {
    NumberFormat{L".", L"-", L"+"},      NumberFormat{L",", L"-", L"+"},
    NumberFormat{L",", L"\u2212", L"+"}, NumberFormat{L"\uFF0E", L"\uFF0D", L"\uFF0B"},
    NumberFormat{L"..", L"-", L"+"},     NumberFormat{L"e", L"+", L"-"},
    NumberFormat{L"-", L"-", L"0"},
};

// What typing is made of, so that most bytes give something a number reader must weigh.
constexpr wchar_t kAlphabet[] = {
    L'0',   L'1',   L'2',   L'3',   L'4',   L'5',   L'6',
    L'7',   L'8',   L'9',   0xFF10, 0xFF11, 0xFF15, 0xFF19,  // full-width digits
    L'+',   L'-',   0xFF0B, 0xFF0D, 0x2212,                  // signs, full-width signs, minus sign
    L'.',   L',',   0xFF0E, 0xFF0C,                          // separators
    L'e',   L'E',   0xFF45, 0xFF25,                          // exponents
    L' ',   L'\t',  0x3000, 0x00A0,                  // blanks, ideographic and no-break space
    L'\0',  L'\r',  L'\n',  0x01,   0x1B,   0x7F,    // control characters
    L'x',   L'i',   L'n',   L'f',   L'a',   0x0660,  // letters, an Arabic-Indic digit
    0xD800, 0xDC00, 0xFEFF, 0xFFFF,  // lone surrogates, a byte order mark, a non-character
};
constexpr std::size_t kAlphabetSize = sizeof kAlphabet / sizeof kAlphabet[0];

class CountingClock final : public Clock {
public:
    std::uint64_t now() const override { return ++value_; }

private:
    mutable std::uint64_t value_ = 0;
};

std::wstring typed(FuzzedDataProvider& input) {
    std::wstring text;
    const std::size_t pieces = input.ConsumeIntegralInRange<std::size_t>(0, 40);
    for (std::size_t i = 0; i < pieces && input.remaining_bytes() > 0; ++i) {
        const auto byte = input.ConsumeIntegral<std::uint8_t>();
        if (byte == 0xFF) {  // any UTF-16 unit
            text.push_back(static_cast<wchar_t>(input.ConsumeIntegral<std::uint16_t>()));
        } else if (byte == 0xFE && !text.empty()) {  // a long run of the last character
            text.append(input.ConsumeIntegralInRange<std::size_t>(0, 5000), text.back());
        } else {
            text.push_back(kAlphabet[byte % kAlphabetSize]);
        }
    }
    return text;
}

class Game {
public:
    explicit Game(const NumberFormat& format)
        : numbers_(format), controller_(view_, files_, decoder_, paths_, format, clock_) {
        view_.keepPictures = false;  // a long input plays many sequences
        for (int card = CardTable::kFirstCard; card <= CardTable::kLastCard; ++card) {
            files_.files[paths_.cardFrameFile(CardTable::lookup(card)->fileEntry)] = "c\r\n";
        }
        files_.files[paths_.testFrameFile()] = "t\r\n";
    }

    testsupport::FakeView& view() { return view_; }

    void run(const char* what, void (GameController::*handler)()) {
        try {
            (controller_.*handler)();
        } catch (const AppError& error) {
            fail(what, L"ended the program: " + error.fault() + L" " + error.file());
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            fail(what, L"threw");
        } catch (...) {
            fail(what);
        }
        checkInvariants();
    }

    bool enabled(Command button, Command entry) const {
        return view_.enabled.at(button) || view_.enabled.at(entry);
    }

    // Start and Test take the speed box when its number, rounded down, is a slider speed.
    void speedCommand(const char* what, void (GameController::*handler)(), Phase started) {
        const std::optional<double> value = numbers_.read(view_.text1);
        const bool takes = value && std::floor(*value) >= MainView::kSliderMin &&
                           std::floor(*value) <= MainView::kSliderMax;
        // A number outside the range is told so; no number, or a lone "0", is asked for one.
        const wchar_t* refusal =
            value && view_.text1 != L"0" ? Messages::kSpeedOutOfRange : Messages::kEnterNumber;
        const Phase before = controller_.state().phase;
        const std::size_t messages = view_.messages.size();
        run(what, handler);
        if (takes) {
            require(view_.messages.size() == messages, "an accepted speed was refused",
                    view_.text1);
            require(view_.slider == static_cast<int>(std::floor(*value)),
                    "the slider is not the speed typed");
            require(before != Phase::Ready || controller_.state().phase == started,
                    "no sequence started");
        } else {
            require(view_.messages.size() == messages + 1 && view_.messages.back() == refusal,
                    "a bad speed was not refused", view_.text1);
            require(
                view_.slider == GameController::kStartSpeed && view_.text1 == numbers_.write(500),
                "a refusal did not put the speed back");
        }
    }

    void next() {
        const Phase before = controller_.state().phase;
        const int position = controller_.state().deckPos;
        const std::wstring count = view_.text2;
        const std::optional<std::uint32_t> interval = controller_.intervalFromBox();
        const bool speedIsNumber = numbers_.read(view_.text1).has_value();
        const std::optional<double> remaining = numbers_.read(count);
        const std::size_t messages = view_.messages.size();
        run("Next", &GameController::next);
        if (before != Phase::Ready) {
            require(view_.messages.size() == messages, "Next during a sequence read the boxes");
            return;
        }
        if (!interval) {
            // A number the timer cannot take is told its range; anything else is asked for one.
            const wchar_t* refusal =
                speedIsNumber ? Messages::kNextSpeedOutOfRange : Messages::kEnterNumber;
            require(view_.messages.size() == messages + 1 && view_.messages.back() == refusal,
                    "Next took a speed that gives no interval");
            require(view_.slider == GameController::kStartSpeed,
                    "a refusal did not put the slider back");
        } else if (!remaining) {
            require(view_.messages.size() == messages + 1 &&
                        view_.messages.back() == Messages::kEnterRemainingCount,
                    "Next took a count that is no number", count);
            require(view_.text2 == count && controller_.state().deckPos == position,
                    "a refused Next cost a card");
        } else {
            require(view_.messages.size() == messages, "Next refused good boxes");
            require(controller_.state().deckPos == position + 1, "Next did not take the next card");
            require(view_.interval == *interval, "Next runs at another speed");
            require(view_.text2 == numbers_.write(*remaining - 1.0), "Next counted wrongly",
                    view_.text2);
        }
    }

    bool timerTicks() const { return view_.timerOn && view_.interval > 0; }

    void tick() { run("a tick", &GameController::tick); }

    // Card after card with the boxes as they are, up to the end of the deck: until a sequence
    // stops without ticks, Next is refused, or the game has ended.
    void playOn() {
        for (int card = 0; card <= GameState::kDeckSize; ++card) {
            for (int count = 0; count < 80 && timerTicks(); ++count) {
                tick();
            }
            if (view_.timerOn || !enabled(Command::NextButton, Command::NextMenuEntry)) {
                return;
            }
            const std::size_t messages = view_.messages.size();
            next();
            if (view_.messages.size() != messages) {
                return;
            }
        }
    }

    // A tick that comes while a message is open, in the middle of a handler: the handler's own
    // end is checked, not this moment.
    void tickBehindMessage() {
        if (!timerTicks()) {
            return;
        }
        try {
            controller_.tick();
        } catch (...) {
            fail("a tick behind a message");
        }
    }

    void moveSlider(int value) {
        try {
            controller_.moveSlider(value);
        } catch (...) {
            fail("the slider");
        }
        checkInvariants();
    }

    void load() { run("Load", &GameController::load); }

    void checkInvariants() const {
        require(view_.slider >= MainView::kSliderMin && view_.slider <= MainView::kSliderMax,
                "slider out of range");
        for (const std::wstring& message : view_.messages) {
            require(message == Messages::kEnterNumber || message == Messages::kSpeedOutOfRange ||
                        message == Messages::kNextSpeedOutOfRange ||
                        message == Messages::kEnterRemainingCount,
                    "a message other than a refusal", message);
        }
        const GameState& state = controller_.state();
        require((state.phase != Phase::Ready) == view_.timerOn,
                "the timer runs without a sequence or stops in one");
        require(state.phase != Phase::Reading ||
                    (state.deckPos >= 1 && state.deckPos <= GameState::kDeckSize + 1),
                "a reading without a card");
        require(state.frameNo >= 0 && state.frameNo < 74, "frame count out of range");
        require(view_.pictureCount == 0 || view_.picture.starts_with(paths_.pictureFolder()),
                "a picture from elsewhere", view_.picture);
    }

private:
    testsupport::MemoryFileSource files_;
    HandCp932Decoder decoder_;
    testsupport::FakeView view_;
    CountingClock clock_;
    PathRules paths_{L"C:\\k"};
    NumberReader numbers_;
    GameController controller_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    Game game(kFormats[input.ConsumeIntegralInRange<std::size_t>(0, kFormats.size() - 1)]);
    testsupport::FakeView& view = game.view();
    if (input.ConsumeBool()) {
        // The message box lets the timer's ticks through while it is open.
        view.whileMessageOpen = [&game] { game.tickBehindMessage(); };
    }
    game.load();

    for (int step = 0; step < 64 && input.remaining_bytes() > 0; ++step) {
        switch (input.ConsumeIntegralInRange<int>(0, 10)) {
            case 0:
                view.text1 = typed(input);
                break;
            case 1:
                view.text2 = typed(input);
                break;
            case 2:
                if (game.enabled(Command::StartButton, Command::StartMenuEntry)) {
                    game.speedCommand("Start", &GameController::start, Phase::Reading);
                }
                break;
            case 3:
                if (game.enabled(Command::NextButton, Command::NextMenuEntry)) {
                    game.next();
                }
                break;
            case 4:
                if (view.enabled.at(Command::TestButton)) {
                    game.speedCommand("Test", &GameController::test, Phase::Testing);
                }
                break;
            case 5:
                if (game.enabled(Command::ShuffleButton, Command::ShuffleMenuEntry)) {
                    game.run("Shuffle", &GameController::shuffle);
                }
                break;
            case 6:
                if (view.enabled.at(Command::ResetMenuEntry)) {
                    game.run("Reset", &GameController::reset);
                }
                break;
            case 7:
                for (int tick = 0; tick < 80 && game.timerTicks(); ++tick) {
                    game.tick();
                }
                break;
            case 8:
                if (game.timerTicks()) {
                    game.tick();
                }
                break;
            case 9:
                game.moveSlider(
                    input.ConsumeIntegralInRange<int>(MainView::kSliderMin, MainView::kSliderMax));
                break;
            default:
                game.playOn();
                break;
        }
    }
    return 0;
}
