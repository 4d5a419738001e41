#include "core/playback/CardTable.h"

#include <array>
#include <cstddef>

namespace honokaze {

namespace {

// Frame totals of cards 1 to 100, ten to a row.
constexpr std::array<int, 100> kFrameTotals = {
    72, 70, 70, 74, 70, 70, 70, 70, 72, 70,  // 1 to 10
    72, 70, 70, 70, 72, 72, 70, 70, 70, 72,  // 11 to 20
    74, 72, 72, 72, 72, 72, 70, 72, 70, 70,  // 21 to 30
    72, 70, 70, 70, 70, 70, 70, 72, 70, 72,  // 31 to 40
    70, 70, 70, 70, 70, 70, 70, 72, 72, 70,  // 41 to 50
    70, 70, 70, 70, 72, 70, 72, 70, 70, 70,  // 51 to 60
    70, 70, 70, 70, 70, 70, 70, 70, 70, 72,  // 61 to 70
    70, 70, 72, 72, 72, 74, 72, 70, 72, 72,  // 71 to 80
    70, 70, 70, 70, 72, 70, 70, 70, 70, 70,  // 81 to 90
    70, 72, 70, 70, 70, 70, 70, 70, 72, 70,  // 91 to 100
};

}  // namespace

std::wstring CardTable::fileName(int card) {
    std::wstring digits = std::to_wstring(card);
    return std::wstring(3 - digits.size(), L'0') + digits + L".fuda";
}

std::optional<CardEntry> CardTable::lookup(int card) {
    if (card < kFirstCard || card > kLastCard) {
        return std::nullopt;
    }
    return CardEntry{L"\\" + fileName(card), kFrameTotals[static_cast<std::size_t>(card - 1)]};
}

}  // namespace honokaze
