// The picture size typed in the window: what the maker takes and the program shows, no more.
#include "tools/organiser/PictureSizeEntry.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace honokaze {
namespace {

struct Entry {
    std::wstring width;
    std::wstring height;
    std::optional<int> takenWidth;  // nothing: refused
    int takenHeight = 0;
};

void PrintTo(const Entry& entry, std::ostream* out) {
    *out << ::testing::PrintToString(entry.width) << " x "
         << ::testing::PrintToString(entry.height);
}

class PictureSizeEntryTest : public ::testing::TestWithParam<Entry> {};

TEST_P(PictureSizeEntryTest, TakesWhatFitsAndRefusesTheRest) {
    const Entry& entry = GetParam();
    const std::optional<PictureSize> size = PictureSizeEntry::read(entry.width, entry.height);
    if (!entry.takenWidth) {
        EXPECT_FALSE(size.has_value());
        return;
    }
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, *entry.takenWidth);
    EXPECT_EQ(size->height, entry.takenHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, PictureSizeEntryTest,
    ::testing::Values(Entry{L"722", L"673", 722, 673},
                      Entry{L"４０９６", L"４０９６", 4096, 4096},  // full-width digits
                      Entry{L"00032", L"32", 32, 32},
                      Entry{L"16384", L"1024", 16384, 1024},  // the longest side, within the pixels
                      Entry{L"4097", L"4096", std::nullopt},  // one column too many pixels
                      Entry{L"16385", L"32", std::nullopt},   // a side too long
                      Entry{L"31", L"100", std::nullopt},     // a side too short
                      Entry{L"", L"100", std::nullopt}, Entry{L"7x", L"100", std::nullopt},
                      Entry{L"-40", L"100", std::nullopt}, Entry{L" 40", L"100", std::nullopt},
                      Entry{L"99999999999999999999999", L"100", std::nullopt}));

}  // namespace
}  // namespace honokaze
