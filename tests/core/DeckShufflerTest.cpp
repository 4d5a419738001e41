/*
 * Checks that a shuffle puts cards 1 to 100 into positions 1 to 100 of the order as the seed alone
 * decides, with positions 0 and 101 left at 0.
 */
#include "core/app/DeckShuffler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace honokaze {
namespace {

bool isPermutationOfTheDeck(const DeckShuffler::Order& order) {
    // begin() + 101 is one past position 100, so both end positions stay out of the sorted copy.
    std::vector<int> cards(order.begin() + 1, order.begin() + 101);
    std::sort(cards.begin(), cards.end());
    std::vector<int> deck(100);
    std::iota(deck.begin(), deck.end(), 1);
    return cards == deck;
}

TEST(DeckShuffler, PutsEveryCardOnceAndLeavesTheEndsEmpty) {
    for (std::uint64_t seed : {0ull, 1ull, 42ull, 0xFFFFFFFFFFFFFFFFull}) {
        DeckShuffler::Order order{};
        DeckShuffler::shuffle(order, seed);
        EXPECT_TRUE(isPermutationOfTheDeck(order)) << seed;
        EXPECT_EQ(order[0], 0);
        EXPECT_EQ(order[101], 0);
    }
}

TEST(DeckShuffler, StartsEveryShuffleFromTheOrderedDeck) {
    DeckShuffler::Order fresh{};
    DeckShuffler::shuffle(fresh, 7);
    // This order is already shuffled when it goes in, so equality at the end shows that nothing of
    // its old content counts.
    DeckShuffler::Order again = fresh;
    DeckShuffler::shuffle(again, 99);  // shuffled once already
    DeckShuffler::shuffle(again, 7);
    EXPECT_EQ(again, fresh);
}

TEST(DeckShuffler, DifferentSeedsGiveDifferentOrders) {
    DeckShuffler::Order a{};
    DeckShuffler::Order b{};
    DeckShuffler::shuffle(a, 1000);
    DeckShuffler::shuffle(b, 1001);
    EXPECT_NE(a, b);
}

TEST(DeckShuffler, SwapPositionCoversTheWholeDeck) {
    EXPECT_EQ(DeckShuffler::swapPosition(0.0), 1);
    EXPECT_EQ(DeckShuffler::swapPosition(0.5), 51);
    // The largest double below 1.0 must still give 100, since 101 would swap a card into the empty
    // end position.
    EXPECT_EQ(DeckShuffler::swapPosition(std::nextafter(1.0, 0.0)), 100);
}

}  // namespace
}  // namespace honokaze
