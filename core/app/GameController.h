#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>

#include "core/app/Clock.h"
#include "core/app/GameState.h"
#include "core/app/MainView.h"
#include "core/app/NumberReader.h"
#include "core/data/FrameFileReader.h"
#include "core/data/PathRules.h"
#include "core/playback/FramePlayer.h"

namespace honokaze {

// The main window's handlers: start-up, the game commands, the speed controls and the timer
// tick. Each runs to its end on the one UI thread; a nested Change of the slider or a tick that
// comes while a message is open runs inside it. Every handler may throw AppError.
class GameController {
public:
    static constexpr int kStartSpeed = 500;
    static constexpr int kTestFrameTotal = 72;

    GameController(MainView& view, const FileSource& files, const TextDecoder& decoder,
                   PathRules paths, NumberFormat numberFormat, const Clock& clock);
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    // The window's Load, before it is first shown.
    void load();
    void reset();
    void shuffle();
    void start();
    void next();
    void test();
    // A tick of the timer, dispatched by phase.
    void tick();

    // Moves the slider to value; its Change runs at once when that changes the slider.
    void moveSlider(int value);
    // The slider's Change: its value becomes the speed.
    void sliderChanged();

    // Accepts the speed box when it holds a number whose whole part is a slider speed (1 to
    // 3000) and brings the slider there; otherwise shows a message (asking for a number, or for
    // one from 1 to 3000 when a number lies outside) and puts slider and box back to 500.
    bool checkSpeedEntry();
    // The timer interval the speed box gives, rounded half to even; nothing when it gives none.
    std::optional<std::uint32_t> intervalFromBox() const;

    void finishDeck();

    const GameState& state() const { return state_; }
    const PathRules& paths() const { return paths_; }

private:
    // Switches buttons and menu entries one by one, in the order given.
    void setCommands(std::initializer_list<std::pair<Command, bool>> commands);
    // Reset and the end of the deck leave the same commands: shuffle or test, nothing else.
    void offerNewGame();
    void cardTick();
    void testTick();
    void refuseSpeedEntry(const wchar_t* message);
    void startTimerFromBox();

    MainView& view_;
    PathRules paths_;
    FrameFileReader reader_;
    NumberReader numbers_;
    const Clock& clock_;
    GameState state_;
    FramePlayer player_;
    // The deck's end came and no shuffle or Reset since: the next shuffle puts the count back.
    bool deckFinished_ = false;
};

}  // namespace honokaze
