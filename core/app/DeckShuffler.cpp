/*
 * Deals from the ordered deck with one swap per position, so equal seeds give equal orders
 * whatever the array held before.
 */
#include "core/app/DeckShuffler.h"

#include <cmath>
#include <cstddef>
#include <random>
#include <utility>

namespace honokaze {

namespace {

// 53 random bits scaled into [0, 1): never 1, unlike generate_canonical on some libraries.
double uniform(std::mt19937_64& generator) {
    // The largest draw, 1 - 2^-53, still gives position 100 in swapPosition; 0 gives 1.
    return static_cast<double>(generator() >> 11) * 0x1.0p-53;
}

}  // namespace

int DeckShuffler::swapPosition(double r) {
    return static_cast<int>(std::floor(100.0 * r + 1.0));
}

void DeckShuffler::shuffle(Order& cardOrder, std::uint64_t seed) {
    constexpr int kDeck = GameState::kDeckSize;
    for (int p = 1; p <= kDeck; ++p) {
        cardOrder[static_cast<std::size_t>(p)] = p;
    }
    // seed_seq keeps 32 bits of each value, so the seed goes in as two halves.
    std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    std::mt19937_64 generator(seq);
    for (int i = 1; i <= kDeck; ++i) {
        const int j = swapPosition(uniform(generator));
        std::swap(cardOrder[static_cast<std::size_t>(i)], cardOrder[static_cast<std::size_t>(j)]);
    }
}

}  // namespace honokaze
