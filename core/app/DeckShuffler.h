#pragma once

#include <array>
#include <cstdint>

#include "core/app/GameState.h"

namespace honokaze {

// Puts the cards 1 to 100 into a random order: from the ordered deck, position i (1 to 100)
// swaps with a position drawn from the whole deck at every step.
class DeckShuffler {
public:
    using Order = std::array<std::int32_t, GameState::kDeckSize + 2>;

    // Writes positions 1 to 100; positions 0 and 101 are left as they are.
    static void shuffle(Order& cardOrder, std::uint64_t seed);

    // The swap position for a uniform draw r in [0, 1): the whole part of 100 r + 1.
    static int swapPosition(double r);
};

}  // namespace honokaze
