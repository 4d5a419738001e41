/*
 * Checks that a path too wide for a message loses its middle to an ellipsis, keeps its start and
 * its end, and stays within a fixed number of columns. Width is counted in columns, not
 * characters, since a full-width character takes two. Paths that fit come back unchanged, and the
 * error message is checked to carry the shortened form.
 */
#include "core/data/PathShortener.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

#include "core/data/AppError.h"

namespace honokaze {
namespace {

struct ShortenCase {
    const char* name;
    std::wstring path;
    std::wstring start;  // what the shortened path begins with
    std::wstring end;    // and ends with
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShortenCase. Failures then show the case name.
void PrintTo(const ShortenCase& c, std::ostream* out) {
    *out << c.name;
}

// The fill constructor of wstring repeats a single unit only; a surrogate pair is two, so 60
// repeats make 120 units here.
std::wstring repeated(const std::wstring& text, int times) {
    std::wstring result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

const std::wstring kFolder = L"C:\\Users\\karuta\\ほのかぜ";

class PathShortenerTest : public ::testing::TestWithParam<ShortenCase> {};

TEST_P(PathShortenerTest, KeepsTheStartAndTheEndWithinTheColumns) {
    const ShortenCase& c = GetParam();
    const std::wstring shortened = PathShortener::shorten(c.path);
    EXPECT_LE(PathShortener::columnsOf(shortened), PathShortener::kMessageColumns);
    // The slack is needed because a two-column character cannot be split to fill the last free
    // column.
    EXPECT_GE(PathShortener::columnsOf(shortened), PathShortener::kMessageColumns - 2)
        << "no more is cut than needed";
    EXPECT_TRUE(shortened.starts_with(c.start)) << ::testing::PrintToString(shortened);
    EXPECT_TRUE(shortened.ends_with(c.end)) << ::testing::PrintToString(shortened);
    EXPECT_NE(shortened.find(L'\u2026'), std::wstring::npos);
    // A high surrogate must be followed by a low one, and a low one must follow a high one, so the
    // two flags have to be equal at every neighbouring pair of units.
    for (std::size_t i = 0; i + 1 < shortened.size(); ++i) {
        const bool high = shortened[i] >= 0xD800 && shortened[i] <= 0xDBFF;
        const bool low = shortened[i + 1] >= 0xDC00 && shortened[i + 1] <= 0xDFFF;
        EXPECT_EQ(high, low) << "a surrogate pair cut at " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathShortenerTest,
    ::testing::Values(
        ShortenCase{"ThreeHundredLetters", kFolder + L"\\50\\" + std::wstring(300, L'x') + L".bmp",
                    L"C:\\Users\\karuta\\ほのかぜ\\50\\x", L"xxxx.bmp"},
        ShortenCase{"JapaneseName", kFolder + L"\\50\\" + std::wstring(200, L'あ') + L".bmp",
                    kFolder, L"ああ.bmp"},
        ShortenCase{"LongFolder", L"D:\\" + std::wstring(150, L'f') + L"\\fuda\\test.fuda",
                    L"D:\\f", L"f\\fuda\\test.fuda"},
        // U+20B9F, a kanji outside the BMP, as Windows holds it: a pair on every possible cut.
        ShortenCase{"SurrogatePairs",
                    L"C:\\" + repeated({wchar_t(0xD842), wchar_t(0xDF9F)}, 60) + L".bmp", L"C:\\",
                    L".bmp"}),
    [](const ::testing::TestParamInfo<ShortenCase>& info) { return info.param.name; });

TEST(PathShortenerTest, LeavesAPathThatFitsAsItIs) {
    const std::wstring path = kFolder + L"\\fuda\\test.fuda";
    EXPECT_EQ(PathShortener::shorten(path), path);
    // A path of exactly the permitted width still counts as fitting.
    const std::wstring exactly(PathShortener::kMessageColumns, L'a');
    EXPECT_EQ(PathShortener::shorten(exactly), exactly);
    EXPECT_EQ(PathShortener::columnsOf(L"aｱあ"), 4u) << "half-width kana take one column";
}

TEST(PathShortenerTest, TheFailureMessageShowsTheShortenedPath) {
    const std::wstring path = kFolder + L"\\50\\" + std::wstring(300, L'x') + L".bmp";
    const std::wstring message = AppError(L"ファイル名が長すぎます。", path).message();
    EXPECT_NE(message.find(PathShortener::shorten(path)), std::wstring::npos);
    // Finding the shortened path is not enough; the full one must be absent as well.
    EXPECT_EQ(message.find(path), std::wstring::npos);
}

}  // namespace
}  // namespace honokaze
