/*
 * Turns the two typed sides into a size in two stages: sideOf() parses each one alone, then
 * PictureSize::fits() judges the pair. Any failure gives nothing, without telling which box was
 * wrong.
 */
#include "tools/organiser/PictureSizeEntry.h"

#include <cstdint>

namespace honokaze {

namespace {

// A side of digits alone, no longer than the longest side the program takes.
std::optional<int> sideOf(std::wstring_view text) {
    // Without this test an empty box would read as 0.
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const wchar_t character : text) {
        int digit = 0;
        if (character >= L'0' && character <= L'9') {
            digit = character - L'0';
        } else if (character >= L'０' && character <= L'９') {
            digit = character - L'０';
        } else {
            return std::nullopt;
        }
        value = value * 10 + digit;
        // Checked after each digit, so even a very long entry cannot overflow; leading zeros pass,
        // and 0064 reads as 64.
        if (value > PictureSize::kMaximumSide) {
            return std::nullopt;
        }
    }
    return static_cast<int>(value);
}

}  // namespace

std::optional<PictureSize> PictureSizeEntry::read(std::wstring_view width,
                                                  std::wstring_view height) {
    const std::optional<int> across = sideOf(width);
    const std::optional<int> down = sideOf(height);
    // A side of 0 gets through sideOf(), so the lower bound rests on fits().
    if (!across || !down || !PictureSize{*across, *down}.fits()) {
        return std::nullopt;
    }
    return PictureSize{*across, *down};
}

}  // namespace honokaze
