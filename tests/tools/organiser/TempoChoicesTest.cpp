// The pacings the window offers say what each is and the reading speed it is made for.
#include "tools/organiser/TempoChoices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "tools/make_installation/PacingPreset.h"

namespace honokaze {
namespace {

// Captions are matched piece by piece as substrings, so a caption may say more than its row, while
// a changed number in a quoted piece fails.
TEST(TempoChoicesTest, EveryPresetOfTheMakerInItsOrderWithWhatItAssumes) {
    struct Row {
        std::string name;
        std::vector<std::wstring> said;
    };
    const std::vector<Row> rows = {
        {"even", {L"どのかなも同じコマ数（even） 速さを問いません。付属のデータの読み"}},
        {"current",
         {L"今の読み（current） 間 1・上の句 6・下の句 5・余韻 3 秒", L"速さ 210 で 1 枚 15 秒"}},
        {"classic",
         {L"昔の読み（classic） 間 1・上の句 5・下の句 4・余韻 3 秒", L"速さ 180 で 1 枚 13 秒"}},
    };
    const std::vector<TempoChoice> choices = TempoChoices::all();
    // Fatal, because the loop below indexes names() with positions taken from choices.
    ASSERT_EQ(choices.size(), PacingPreset::names().size());
    for (std::size_t at = 0; at < choices.size(); ++at) {
        EXPECT_EQ(choices[at].name, PacingPreset::names()[at]);
    }
    for (const Row& row : rows) {
        const auto found = std::find_if(choices.begin(), choices.end(),
                                        [&](const TempoChoice& c) { return c.name == row.name; });
        // Stops before found is dereferenced below, which the end iterator would not allow.
        ASSERT_NE(found, choices.end()) << row.name;
        for (const std::wstring& piece : row.said) {
            EXPECT_NE(found->caption.find(piece), std::wstring::npos)
                << row.name << ": " << ::testing::PrintToString(found->caption);
        }
    }
}

TEST(TempoChoicesTest, TheSpeedIsTheTimingOverTheTestsFramesToTenMilliseconds) {
    // The four parts add up to the reading time: 1 + 6 + 5 + 3 = 15 s, and 15000 / 72 = 208.3 goes
    // to the nearest ten, 210.
    EXPECT_EQ(TempoChoices::speedFor(TempoPacer::kCurrent), 210);  // 15 s / 72 = 208 ms
    EXPECT_EQ(TempoChoices::speedFor(TempoPacer::kClassic), 180);  // 13 s / 72 = 181 ms
    // 0 + 36 + 36 + 0 = 72 s over 72 gives exactly 1000 ms, with parts of zero allowed.
    EXPECT_EQ(TempoChoices::speedFor({0, 36, 36, 0}), 1000);
}

}  // namespace
}  // namespace honokaze
