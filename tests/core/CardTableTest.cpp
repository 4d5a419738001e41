/*
 * Checks the card table through plain lookups: a number in the deck gives an entry with a file
 * name and a frame total, and a number outside it gives nothing. The tests share no state, so
 * their order is free.
 */
#include "core/playback/CardTable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace honokaze {
namespace {

TEST(CardTable, GivesEachCardItsOwnFileAndFrameTotal) {
    struct Case {
        int card;
        const wchar_t* entry;
        int frameTotal;
    };
    for (const Case& c :
         {Case{1, L"\\001.fuda", 72}, Case{4, L"\\004.fuda", 74}, Case{7, L"\\007.fuda", 70},
          Case{14, L"\\014.fuda", 70}, Case{21, L"\\021.fuda", 74}, Case{42, L"\\042.fuda", 70},
          Case{76, L"\\076.fuda", 74}, Case{99, L"\\099.fuda", 72}, Case{100, L"\\100.fuda", 70}}) {
        const auto entry = CardTable::lookup(c.card);
        // A missing entry ends the test here, before entry is dereferenced.
        ASSERT_TRUE(entry) << c.card;
        EXPECT_EQ(entry->fileEntry, c.entry);
        EXPECT_EQ(entry->frameTotal, c.frameTotal) << c.card;
    }
}

TEST(CardTable, EveryCardHasADistinctFileAndTheTotalsAddUp) {
    std::set<std::wstring> files;
    std::map<int, int> cardsPerTotal;
    for (int card = 1; card <= 100; ++card) {
        const auto entry = CardTable::lookup(card);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->fileEntry, L"\\" + CardTable::fileName(card));
        files.insert(entry->fileEntry);
        ++cardsPerTotal[entry->frameTotal];
    }
    EXPECT_EQ(files.size(), 100u);
    // 68 + 29 + 3 = 100, so a card with a total of its own would fail here even if its file name
    // is right.
    EXPECT_EQ(cardsPerTotal, (std::map<int, int>{{70, 68}, {72, 29}, {74, 3}}));
}

TEST(CardTable, NumbersOutsideTheDeckSelectNothing) {
    // 0 and 101 lie directly beside the valid range.
    for (int card : {0, 101, -1, 1000}) {
        EXPECT_FALSE(CardTable::lookup(card)) << card;
    }
}

}  // namespace
}  // namespace honokaze
