/*
 * Runs the game as a state machine on the phase: start, next and test leave Ready and switch the
 * timer on, and ticks then play the card or the test through the frame player, whose true result
 * switches commands on again. A speed goes from the box through the number reader to the timer;
 * start and test bring the slider along, an accepted next does not. Shuffle must deal the cards
 * before start reads position 1, and the tick that finds the position past 100 ends the deck.
 */
#include "core/app/GameController.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/app/DeckShuffler.h"
#include "core/app/Messages.h"
#include "core/playback/CardTable.h"

namespace honokaze {

using enum Command;

namespace {

// The timer interval a speed gives, rounded half to even; nothing outside what the timer takes.
std::optional<std::uint32_t> intervalOf(double speed) {
    // Rounding comes before the range check: 65535.4 gives 65535, 65535.5 goes to the even 65536
    // and is refused, and -0.5 becomes 0 and is taken.
    const double rounded = NumberReader::roundHalfEven(speed);
    if (rounded < 0.0 || rounded > MainView::kMaxInterval) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(rounded);
}

}  // namespace

// The player is given state_, reader_ and paths_, so the class must keep declaring them before
// player_: members are built in the order of declaration, not of this list.
GameController::GameController(MainView& view, const FileSource& files, const TextDecoder& decoder,
                               PathRules paths, NumberFormat numberFormat, const Clock& clock)
    : view_(view),
      paths_(std::move(paths)),
      reader_(files, decoder),
      numbers_(std::move(numberFormat)),
      clock_(clock),
      player_(state_, view_, reader_, paths_) {}

void GameController::setCommands(std::initializer_list<std::pair<Command, bool>> commands) {
    for (const auto& [command, enabled] : commands) {
        view_.enable(command, enabled);
    }
}

void GameController::offerNewGame() {
    setCommands({{NextButton, false},
                 {NextMenuEntry, false},
                 {StartButton, false},
                 {StartMenuEntry, false},
                 {ShuffleButton, true},
                 {ShuffleMenuEntry, true},
                 {TestButton, true}});
}

void GameController::load() {
    state_.phase = Phase::Ready;
    view_.setTimerEnabled(false);
    setCommands({{StartButton, false},
                 {StartMenuEntry, false},
                 {NextButton, false},
                 {NextMenuEntry, false}});
    state_.frameNo = 0;
    view_.setText(TextBox::SpeedBox, numbers_.write(view_.sliderValue()));
    view_.setTimerInterval(static_cast<std::uint32_t>(view_.sliderValue()));
    view_.showPicture(paths_.titlePicture());
    view_.setText(TextBox::CountBox, L"100");
}

void GameController::reset() {
    state_.deckPos = 0;
    state_.frameNo = 0;
    state_.listFill = 0;
    view_.showPicture(paths_.titlePicture());
    view_.setTimerEnabled(false);
    state_.phase = Phase::Ready;
    offerNewGame();
    view_.setText(TextBox::CountBox, L"100");
    deckFinished_ = false;
    state_.frameList.clear();
}

void GameController::shuffle() {
    if (state_.phase == Phase::Ready) {
        DeckShuffler::shuffle(state_.cardOrder, clock_.now());
        // The game after a finished deck counts from the whole deck, not on from 0; any other
        // shuffle keeps the count the user may have typed.
        if (deckFinished_) {
            view_.setText(TextBox::CountBox, L"100");
            deckFinished_ = false;
        }
    }
    // Done in any phase, though cards are dealt only in Ready. ShuffleMenuEntry is not listed and
    // stays as it was.
    setCommands(
        {{ShuffleButton, false}, {StartButton, true}, {StartMenuEntry, true}, {TestButton, false}});
}

void GameController::start() {
    // A refused entry leaves the window as it was, so that Start after a correction reads the
    // card at position 1.
    if (!checkSpeedEntry()) {
        return;
    }
    state_.deckPos = 1;
    if (state_.phase == Phase::Ready) {
        state_.phase = Phase::Reading;
        startTimerFromBox();
    }
    // The Next menu entry comes on at once while the button waits for the card to end; choosing it
    // during the reading only makes next() switch both off.
    setCommands({{NextButton, false},
                 {NextMenuEntry, true},
                 {StartButton, false},
                 {StartMenuEntry, false},
                 {ShuffleButton, false},
                 {ShuffleMenuEntry, false}});
}

void GameController::next() {
    if (state_.phase == Phase::Ready) {
        // Both boxes are checked before anything changes, so a typing slip costs no card.
        const std::optional<double> speed = numbers_.read(view_.text(TextBox::SpeedBox));
        if (!speed) {
            refuseSpeedEntry(Messages::kEnterNumber);
            return;
        }
        // Unlike checkSpeedEntry this neither floors the speed nor moves the slider: 0 and 4000
        // are both accepted, and 250.5 becomes 250 ms.
        const std::optional<std::uint32_t> interval = intervalOf(*speed);
        if (!interval) {
            refuseSpeedEntry(Messages::kNextSpeedOutOfRange);
            return;
        }
        const std::optional<double> remaining = numbers_.read(view_.text(TextBox::CountBox));
        if (!remaining) {
            view_.showMessage(Messages::kEnterRemainingCount);
            return;
        }
        // After the last card this goes from 100 to 101, and the first tick there ends the deck.
        ++state_.deckPos;
        state_.phase = Phase::Reading;
        view_.setTimerEnabled(true);
        view_.setTimerInterval(*interval);
        view_.setText(TextBox::CountBox, numbers_.write(*remaining - 1.0));
        state_.frameList.clear();
    }
    setCommands({{NextButton, false}, {NextMenuEntry, false}});
}

void GameController::test() {
    if (!checkSpeedEntry()) {
        return;
    }
    if (state_.phase == Phase::Ready) {
        state_.phase = Phase::Testing;
        startTimerFromBox();
        setCommands({{ShuffleButton, false}, {ShuffleMenuEntry, false}, {ResetMenuEntry, false}});
    }
}

void GameController::tick() {
    if (state_.phase == Phase::Testing) {
        testTick();
    } else if (state_.phase == Phase::Reading) {
        cardTick();
    }
}

void GameController::cardTick() {
    const int position = state_.deckPos;
    // A position outside the array's 0 to 101 counts as card 0 instead of reading past the end.
    const int card = position >= 0 && position < static_cast<int>(state_.cardOrder.size())
                         ? state_.cardOrder[static_cast<std::size_t>(position)]
                         : 0;
    if (const std::optional<CardEntry> entry = CardTable::lookup(card)) {
        if (player_.playFrameTick(paths_.cardFrameFile(entry->fileEntry), entry->frameTotal)) {
            setCommands({{NextButton, true}, {NextMenuEntry, true}});
        }
    }
    // Tested outside the lookup, so the deck ends even when position 101 has no card to play.
    if (state_.deckPos > GameState::kDeckSize) {
        finishDeck();
    }
}

void GameController::testTick() {
    if (player_.playFrameTick(paths_.testFrameFile(), kTestFrameTotal)) {
        setCommands({{ShuffleButton, true}, {ShuffleMenuEntry, true}, {ResetMenuEntry, true}});
        state_.frameList.clear();
    }
}

void GameController::finishDeck() {
    state_.deckPos = 0;
    view_.showPicture(paths_.endPicture());
    view_.setTimerEnabled(false);
    state_.phase = Phase::Ready;
    offerNewGame();
    // Only a mark: the count box keeps its last number beside the end picture until a shuffle or
    // Reset puts 100 there.
    deckFinished_ = true;
}

void GameController::moveSlider(int value) {
    // An unchanged value leaves box and timer alone. With 500.7 typed and the slider at 500 the
    // box stays and the timer gets 501; with the slider at 400 the move rewrites the box to 500.
    if (value == view_.sliderValue()) {
        return;
    }
    view_.setSliderValue(value);
    sliderChanged();
}

void GameController::sliderChanged() {
    const int value = view_.sliderValue();
    view_.setText(TextBox::SpeedBox, numbers_.write(value));
    view_.setTimerInterval(static_cast<std::uint32_t>(value));
}

bool GameController::checkSpeedEntry() {
    const std::wstring text = view_.text(TextBox::SpeedBox);
    const std::optional<double> value = numbers_.read(text);
    // Only the bare text 0 is turned away here although it is a number; 0.5 goes on to the range
    // check, where its floor 0 is refused, while 3000.9 passes as 3000.
    if (!value || text == L"0") {
        refuseSpeedEntry(Messages::kEnterNumber);
        return false;
    }
    const double whole = std::floor(*value);
    if (whole < MainView::kSliderMin || whole > MainView::kSliderMax) {
        // A number, but not a speed the slider can take: say what it takes.
        refuseSpeedEntry(Messages::kSpeedOutOfRange);
        return false;
    }
    moveSlider(static_cast<int>(whole));
    return true;
}

void GameController::refuseSpeedEntry(const wchar_t* message) {
    // The message blocks while ticks go on; the speed is put back once it is closed.
    view_.showMessage(message);
    moveSlider(kStartSpeed);
    // moveSlider does nothing when the slider already stands at 500, so the refused text must be
    // overwritten here as well.
    view_.setText(TextBox::SpeedBox, numbers_.write(kStartSpeed));
}

std::optional<std::uint32_t> GameController::intervalFromBox() const {
    const std::optional<double> value = numbers_.read(view_.text(TextBox::SpeedBox));
    return value ? intervalOf(*value) : std::nullopt;
}

void GameController::startTimerFromBox() {
    view_.setTimerEnabled(true);
    // Read again after the check, since moveSlider may have rewritten the box. An accepted value
    // lies from 1 to below 3001, so the interval is 1 to 3001.
    const std::optional<std::uint32_t> interval = intervalFromBox();
    if (!interval) {
        // Only reached after an accepted entry, which always gives an interval.
        throw std::logic_error("speed box without an interval after the check");
    }
    view_.setTimerInterval(*interval);
}

}  // namespace honokaze
