#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/app/Phase.h"
#include "core/playback/FrameList.h"

namespace honokaze {

// The state of a game, owned by the main window and read and written by its handlers. Before
// the window's Load everything holds zero or empty text.
struct GameState {
    static constexpr int kDeckSize = 100;

    Phase phase{};
    // Deck position to card number; positions 1 to 100 after a shuffle, 0 and 101 always 0.
    std::array<std::int32_t, kDeckSize + 2> cardOrder{};
    std::int32_t deckPos = 0;   // the position whose card is read; 101 once past the last card
    std::int32_t frameNo = 0;   // frames shown so far of the sequence that plays
    std::int32_t listFill = 0;  // the next free row of the frame list
    std::wstring frameLine;     // the last line read from a frame file; empty when unreadable
    FrameList frameList;
};

}  // namespace honokaze
