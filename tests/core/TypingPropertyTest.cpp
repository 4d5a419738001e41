// Whatever is typed into the two boxes, Start, Next and Test never fail: each either takes the
// entry (a sequence starts, the slider within its range) or refuses it with its message and
// leaves the game as it was. Thousands of entries from a fixed seed: numbers in every form the
// locale and an input method give, the values at the edges of what each command takes, and
// entries that only look like numbers.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/app/GameController.h"
#include "core/app/Messages.h"
#include "core/app/NumberReader.h"
#include "core/playback/CardTable.h"
#include "native/IconvCp932Decoder.h"
#include "tests/core/Fakes.h"
#include "tests/support/FakeView.h"

namespace honokaze {
namespace {

using fakes::FakeFileSource;
using fakes::FixedClock;
using testsupport::FakeView;

constexpr int kEntriesPerCommand = 2000;

// An entry as typed and the number it stands for: nothing when it is none, and unknown for
// noise, whose only promise is that it is taken or refused cleanly.
struct Entry {
    std::wstring text;
    bool known = true;
    std::optional<double> value;
};

// The value of an ASCII number as the C library reads it: nothing when it is too large.
std::optional<double> valueOf(const std::string& ascii) {
    const double value = std::strtod(ascii.c_str(), nullptr);
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Makes entries from a fixed seed, in the given locale's way of writing numbers.
class EntryMaker {
public:
    explicit EntryMaker(const NumberFormat& format) : format_(format) {}

    Entry next() {
        const int kind = pick(12);
        if (kind < 4) {
            return number();
        }
        if (kind < 6) {
            return edge();
        }
        if (kind < 8) {
            return spoiled(number());
        }
        if (kind < 9) {
            return longEntry();
        }
        return noise();
    }

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    bool chance(int percent) { return pick(100) < percent; }

    std::string digits(int least, int most) {
        std::string out;
        for (int n = least + pick(most - least + 1); n > 0; --n) {
            out.push_back(static_cast<char>('0' + pick(10)));
        }
        return out;
    }

    // ASCII as typed: digits, signs and exponents half-width or full-width as an input method
    // types them, the separator and signs as the locale writes them.
    std::wstring typed(const std::string& ascii) {
        std::wstring out;
        for (std::size_t i = 0; i < ascii.size(); ++i) {
            const char c = ascii[i];
            const bool wide = chance(30);
            if (c == '.') {
                out += maybeWide(format_.decimalSeparator, wide);
            } else if ((c == '-' || c == '+') && i == 0) {
                out += maybeWide(c == '-' ? format_.negativeSign : format_.positiveSign, wide);
            } else {
                out += maybeWide(std::wstring(1, static_cast<wchar_t>(c)), wide);
            }
        }
        return out;
    }

    // The full-width form of a printable ASCII character, as an input method in full-width
    // mode types it; anything else as it is.
    static std::wstring maybeWide(const std::wstring& text, bool wide) {
        if (wide && text.size() == 1 && text[0] > 0x20 && text[0] < 0x7F) {
            return std::wstring(1, static_cast<wchar_t>(text[0] - 0x21 + 0xFF01));
        }
        return text;
    }

    std::wstring blanks() {
        static constexpr wchar_t kBlanks[] = {L' ', L'\t', L'\u3000'};
        std::wstring out;
        for (int n = chance(70) ? 0 : 1 + pick(3); n > 0; --n) {
            out.push_back(kBlanks[pick(3)]);
        }
        return out;
    }

    // A well-formed number: sign, digits, fraction, exponent, blanks around.
    Entry number() {
        std::string ascii;
        const int sign = pick(4);
        ascii += sign == 0 ? "-" : sign == 1 ? "+" : "";
        std::string whole = digits(0, chance(10) ? 20 : 5);
        std::string fraction = chance(40) ? digits(0, 6) : "";
        const bool separator = !fraction.empty() || chance(20);
        if (whole.empty() && fraction.empty()) {
            whole = digits(1, 4);
        }
        ascii += whole;
        if (separator) {
            ascii += "." + fraction;
        }
        if (chance(20)) {
            ascii += chance(50) ? "e" : "E";
            const int exponentSign = pick(3);
            ascii += exponentSign == 0 ? "-" : exponentSign == 1 ? "+" : "";
            ascii += digits(1, chance(10) ? 4 : 2);
        }
        return {blanks() + typed(ascii) + blanks(), true, valueOf(ascii)};
    }

    // The values at the edges of what Start, Test and Next take, and large and small ones.
    Entry edge() {
        static const char* const kEdges[] = {
            "0",
            "1",
            "0.999999",
            "1.0",
            "2",
            "2999.99",
            "3000",
            "3000.999",
            "3001",
            "-1",
            "-0",
            "0.5",
            "1.5",
            "2.5",
            "-0.4",
            "-0.5",
            "-0.6",
            "-1.5",
            "65534.5",
            "65535",
            "65535.4",
            "65535.5",
            "65536",
            "3e3",
            "3.0001e3",
            "30e2",
            "1e-400",
            "1e400",
            "1.7976931348623157e308",
            "1.8e308",
            "4.9e-324",
            "4294967296",
            "9223372036854775808",
            "2147483648",
            "-2147483649",
            "500",
            "100",
            "0e999999",
        };
        const std::string ascii = kEdges[pick(static_cast<int>(std::size(kEdges)))];
        return {blanks() + typed(ascii) + blanks(), true, valueOf(ascii)};
    }

    // A number with something inside that no number holds: a control character, a letter, a
    // second sign, a blank between its characters.
    Entry spoiled(Entry entry) {
        static constexpr wchar_t kForeign[] = {L'\0',     L'\x01',   L'\r',     L'\n', L'\x1B',
                                               L'\x7F',   L'x',      L'\uFF41', L'i',  L'n',
                                               L'\u00A0', L'\uFEFF', L'/'};
        const std::size_t at =
            static_cast<std::size_t>(pick(static_cast<int>(entry.text.size()) + 1));
        entry.text.insert(at, 1, kForeign[pick(static_cast<int>(std::size(kForeign)))]);
        entry.value = std::nullopt;
        return entry;
    }

    // Very long entries: thousands of digits, of leading zeros or of blanks.
    Entry longEntry() {
        const int length = 1000 + pick(20000);
        switch (pick(3)) {
            case 0: {
                const std::string ascii = "1" + std::string(static_cast<std::size_t>(length), '0');
                return {typed(ascii), true, valueOf(ascii)};
            }
            case 1: {
                const std::string ascii =
                    std::string(static_cast<std::size_t>(length), '0') + digits(1, 4);
                return {typed(ascii), true, valueOf(ascii)};
            }
            default: {
                const std::string ascii = digits(1, 4);
                return {std::wstring(static_cast<std::size_t>(length), L' ') + typed(ascii), true,
                        valueOf(ascii)};
            }
        }
    }

    // Anything at all: characters from the whole 16-bit range, surrogate halves included.
    Entry noise() {
        std::wstring text;
        for (int n = pick(12); n > 0; --n) {
            text.push_back(static_cast<wchar_t>(1 + pick(0xFFFF)));
        }
        return {text, false, std::nullopt};
    }

    NumberFormat format_;
    std::mt19937 random_{20260601};
};

// An installation in memory and a controller on it: each card's file names one picture.
class Game {
public:
    explicit Game(const NumberFormat& format)
        : numbers(format), controller(view, files, decoder, paths, format, clock) {
        for (int card = CardTable::kFirstCard; card <= CardTable::kLastCard; ++card) {
            files.files[paths.cardFrameFile(CardTable::lookup(card)->fileEntry)] = "c\r\n";
        }
        files.files[paths.testFrameFile()] = "t\r\n";
        controller.load();
    }

    void playSequence() {
        for (int tick = 0; tick < 100 && view.timerOn; ++tick) {
            controller.tick();
        }
    }

    FakeFileSource files;
    IconvCp932Decoder decoder;
    FakeView view;
    FixedClock clock;
    PathRules paths{L"C:\\k"};
    NumberReader numbers;
    GameController controller;
};

std::string shown(const std::wstring& text) {
    return ::testing::PrintToString(text.size() > 60 ? text.substr(0, 60) + L"…" : text);
}

// The refusal with the given message, the game left as it was.
::testing::AssertionResult refused(const Game& game, const wchar_t* message, Phase phase,
                                   int deckPos) {
    if (game.view.messages != std::vector<std::wstring>{message}) {
        return ::testing::AssertionFailure() << "no refusal, or another message";
    }
    if (game.controller.state().phase != phase || game.controller.state().deckPos != deckPos) {
        return ::testing::AssertionFailure() << "a refusal changed the game";
    }
    if (game.view.timerOn != (phase != Phase::Ready)) {
        return ::testing::AssertionFailure() << "a refusal switched the timer";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult speedRefused(const Game& game, const wchar_t* message, Phase phase,
                                        int deckPos) {
    if (game.view.slider != GameController::kStartSpeed || game.view.text1 != L"500") {
        return ::testing::AssertionFailure() << "the speed is not put back to 500";
    }
    return refused(game, message, phase, deckPos);
}

// A sequence that plays at the speed typed.
::testing::AssertionResult startedAt(const Game& game, Phase phase, double speed) {
    if (!game.view.messages.empty()) {
        return ::testing::AssertionFailure() << "refused";
    }
    if (game.controller.state().phase != phase || !game.view.timerOn) {
        return ::testing::AssertionFailure() << "no sequence plays";
    }
    if (game.view.slider != static_cast<int>(std::floor(speed))) {
        return ::testing::AssertionFailure() << "the slider is at " << game.view.slider;
    }
    if (game.view.interval < 1 || game.view.interval > MainView::kSliderMax + 1u) {
        return ::testing::AssertionFailure() << "the timer runs at " << game.view.interval;
    }
    return ::testing::AssertionSuccess();
}

// The value as the C library rounds it to 15 significant digits, which is what the count
// box shows.
double fifteenDigits(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    const double rounded = std::strtod(text, nullptr);
    return std::isfinite(rounded) ? rounded : value;  // past the largest double: as it is
}

bool isSliderSpeed(double value) {
    return std::floor(value) >= MainView::kSliderMin && std::floor(value) <= MainView::kSliderMax;
}

// Start or Test with an entry in the speed box.
::testing::AssertionResult pressWithSpeed(const NumberFormat& format, const Entry& entry,
                                          bool start) {
    Game game(format);
    if (start) {
        game.controller.shuffle();
    }
    game.view.text1 = entry.text;
    if (start) {
        game.controller.start();
    } else {
        game.controller.test();
    }
    const std::optional<double> read = game.numbers.read(entry.text);
    if (entry.known && read != entry.value) {
        return ::testing::AssertionFailure()
               << "read as " << (read ? std::to_string(*read) : "no number");
    }
    if (read && isSliderSpeed(*read)) {
        return startedAt(game, start ? Phase::Reading : Phase::Testing, *read);
    }
    // A number outside the slider's range is told so; an empty box, a lone "0" and text that
    // is no number are asked for a number.
    const bool number = read && entry.text != L"0";
    return speedRefused(game, number ? Messages::kSpeedOutOfRange : Messages::kEnterNumber,
                        Phase::Ready, 0);
}

// The first card read, then Next with the two boxes as given.
::testing::AssertionResult pressNext(const NumberFormat& format, const std::wstring& speed,
                                     const std::wstring& count, std::optional<double> interval,
                                     std::optional<double> remaining) {
    Game game(format);
    game.controller.shuffle();
    game.view.text1 = L"1";
    game.controller.start();
    game.playSequence();
    game.view.text1 = speed;
    game.view.text2 = count;
    game.controller.next();
    const bool intervalTaken = interval && NumberReader::roundHalfEven(*interval) >= 0.0 &&
                               NumberReader::roundHalfEven(*interval) <= MainView::kMaxInterval;
    if (!intervalTaken) {
        // A number the timer cannot take is told its range; anything else is asked for a number.
        return speedRefused(game,
                            interval ? Messages::kNextSpeedOutOfRange : Messages::kEnterNumber,
                            Phase::Ready, 1);
    }
    if (!remaining) {
        if (game.view.text2 != count) {
            return ::testing::AssertionFailure() << "the refused count was changed";
        }
        return refused(game, Messages::kEnterRemainingCount, Phase::Ready, 1);
    }
    if (!game.view.messages.empty() || game.controller.state().phase != Phase::Reading ||
        !game.view.timerOn || game.controller.state().deckPos != 2) {
        return ::testing::AssertionFailure() << "the next card does not play";
    }
    if (game.view.interval != static_cast<std::uint32_t>(NumberReader::roundHalfEven(*interval))) {
        return ::testing::AssertionFailure() << "the timer runs at " << game.view.interval;
    }
    if (game.numbers.read(game.view.text2) != fifteenDigits(*remaining - 1.0)) {
        return ::testing::AssertionFailure() << "the count shows " << shown(game.view.text2);
    }
    return ::testing::AssertionSuccess();
}

// How the user's locale writes numbers, by a name for the test's name.
struct Locale {
    const char* name;
    NumberFormat format;
};

void PrintTo(const Locale& locale, std::ostream* out) {
    *out << locale.name;
}

class TypingPropertyTest : public ::testing::TestWithParam<Locale> {
protected:
    const NumberFormat& format() const { return GetParam().format; }
};

TEST_P(TypingPropertyTest, StartTakesExactlyTheSlidersSpeeds) {
    EntryMaker maker(format());
    for (int i = 0; i < kEntriesPerCommand; ++i) {
        const Entry entry = maker.next();
        ASSERT_TRUE(pressWithSpeed(format(), entry, true)) << shown(entry.text);
    }
}

TEST_P(TypingPropertyTest, TestTakesExactlyTheSlidersSpeeds) {
    EntryMaker maker(format());
    for (int i = 0; i < kEntriesPerCommand; ++i) {
        const Entry entry = maker.next();
        ASSERT_TRUE(pressWithSpeed(format(), entry, false)) << shown(entry.text);
    }
}

TEST_P(TypingPropertyTest, NextTakesEveryIntervalTheTimerRunsAt) {
    EntryMaker maker(format());
    const NumberReader numbers(format());
    for (int i = 0; i < kEntriesPerCommand; ++i) {
        const Entry entry = maker.next();
        const std::optional<double> value = entry.known ? entry.value : numbers.read(entry.text);
        ASSERT_TRUE(pressNext(format(), entry.text, L"99", value, 99.0)) << shown(entry.text);
    }
}

TEST_P(TypingPropertyTest, NextTakesAnyNumberAsTheRemainingCount) {
    EntryMaker maker(format());
    const NumberReader numbers(format());
    for (int i = 0; i < kEntriesPerCommand; ++i) {
        const Entry entry = maker.next();
        const std::optional<double> value = entry.known ? entry.value : numbers.read(entry.text);
        ASSERT_TRUE(pressNext(format(), L"10", entry.text, 10.0, value)) << shown(entry.text);
    }
}

// The default, and a locale with a decimal comma and the minus sign U+2212.
INSTANTIATE_TEST_SUITE_P(
    Locales, TypingPropertyTest,
    ::testing::Values(Locale{"DecimalPoint", NumberFormat{}},
                      Locale{"DecimalComma", NumberFormat{L",", L"\u2212", L"+"}}),
    [](const ::testing::TestParamInfo<Locale>& info) { return info.param.name; });

}  // namespace
}  // namespace honokaze
