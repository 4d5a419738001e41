#pragma once

#include <optional>
#include <string>

namespace honokaze {

// What the reading of one card needs: its frame file (an entry under the card folder) and the
// number of frames its sequence shows. Both are fixed in the program, whatever the file holds.
struct CardEntry {
    std::wstring fileEntry;  // "\001.fuda" to "\100.fuda"
    int frameTotal = 0;      // 70, 72 or 74
};

class CardTable {
public:
    static constexpr int kFirstCard = 1;
    static constexpr int kLastCard = 100;

    // Nothing for any number outside 1 to 100 (0 marks a deck position without a card).
    static std::optional<CardEntry> lookup(int card);

    // The file name without the leading separator, e.g. "007.fuda"; only for 1 to 100.
    static std::wstring fileName(int card);
};

}  // namespace honokaze
