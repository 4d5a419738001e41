#include "data/LineSplitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace honokaze {
namespace {

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

class LineSplitterTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(LineSplitterTest, SplitsAtEveryLineEnd) {
    std::vector<std::string> lines;
    for (std::string_view line : LineSplitter::split(GetParam().text)) {
        lines.emplace_back(line);
    }
    EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineSplitterTest,
    ::testing::Values(SplitCase{"Empty", "", {}},
                      SplitCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                      SplitCase{"NoFinalLineEnd", "a\r\nb", {"a", "b"}},
                      SplitCase{"EmptyLastLine", "a\r\n\r\n", {"a", ""}},
                      SplitCase{"OnlyALineEnd", "\r\n", {""}},
                      SplitCase{"LoneLf", "a\nb\n", {"a", "b"}},
                      SplitCase{"LoneCr", "a\rb\r", {"a", "b"}},
                      SplitCase{"LfCrIsTwoLineEnds", "a\n\rb", {"a", "", "b"}},
                      SplitCase{"BlanksStay", " a \t\r\n", {" a \t"}},
                      SplitCase{"ShiftJisTrailBytesAreNotLineEnds", "\x82\xa0\r\n\x91\xe8", {"\x82\xa0", "\x91\xe8"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace honokaze
