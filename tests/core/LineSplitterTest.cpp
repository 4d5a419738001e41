/*
 * Checks that text is cut into lines at CR LF, lone LF and lone CR, and that the line ends
 * themselves are dropped. One table of cases feeds two tests, the first splitting the bytes and
 * the second the same text widened to wide characters, so both forms of the splitter must agree.
 * The pieces are views, copied into strings before they are compared.
 */
#include "core/data/LineSplitter.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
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

TEST_P(LineSplitterTest, SplitsDecodedTextAtTheSameLineEnds) {
    // Each byte widened on its own: the line ends stay where they were.
    const std::string& bytes = GetParam().text;
    std::wstring text;
    for (const char byte : bytes) {
        // The step through unsigned char keeps a byte such as 0x82 at 130. Where char is signed, a
        // direct cast would carry the sign along and give another character.
        text += static_cast<wchar_t>(static_cast<unsigned char>(byte));
    }
    std::vector<std::string> lines;
    for (std::wstring_view line : LineSplitter::split(std::wstring_view(text))) {
        std::string narrow;
        for (const wchar_t c : line) {
            narrow += static_cast<char>(c);
        }
        lines.push_back(narrow);
    }
    EXPECT_EQ(lines, GetParam().lines);
}

// A line end closes a line and does not open a new one, so "a\r\n\r\n" gives "a" and one empty
// line, and empty text gives no line at all. CR LF counts once, but in "a\n\rb" the LF closes "a"
// and the CR closes an empty line.
INSTANTIATE_TEST_SUITE_P(Cases, LineSplitterTest,
                         ::testing::Values(SplitCase{"Empty", "", {}},
                                           SplitCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                                           SplitCase{"NoFinalLineEnd", "a\r\nb", {"a", "b"}},
                                           SplitCase{"EmptyLastLine", "a\r\n\r\n", {"a", ""}},
                                           SplitCase{"OnlyALineEnd", "\r\n", {""}},
                                           SplitCase{"LoneLf", "a\nb\n", {"a", "b"}},
                                           SplitCase{"LoneCr", "a\rb\r", {"a", "b"}},
                                           SplitCase{"LfCrIsTwoLineEnds", "a\n\rb", {"a", "", "b"}},
                                           SplitCase{"BlanksStay", " a \t\r\n", {" a \t"}},
                                           SplitCase{"ShiftJisTrailBytesAreNotLineEnds",
                                                     "\x82\xa0\r\n\x91\xe8",
                                                     {"\x82\xa0", "\x91\xe8"}}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace honokaze
