/*
 * Checks three things with tables and direct calls: how arguments are parsed against a list of
 * options, how faults and the language are worded and chosen, and how a raw Windows command line
 * is split. Each table row goes through one parameterised test body, so a new case needs only a
 * new row. The parsing tests share kOptions, whose flag says whether an option takes a value.
 */
#include "tools/common/CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tools/common/CommandLineTexts.h"

namespace honokaze {
namespace {

// Two options with a value and one without are enough to reach each kind of fault in the table
// below.
constexpr std::array kOptions = {
    OptionSpec{L"--out", true},
    OptionSpec{L"--lang", true},
    OptionSpec{L"--help", false},
};

// How one command line reads: the options' values ("" for one without a value), the operands,
// and the fault, if any, in English.
struct Case {
    std::vector<std::wstring> args;
    // Must list every option the parser is expected to record, since the test also checks that the
    // others are absent.
    std::vector<std::pair<std::wstring, std::wstring>> values;
    std::vector<std::wstring> operands;
    std::wstring fault;
};

// GoogleTest finds this overload by argument type and uses it to show the row when a test fails.
void PrintTo(const Case& row, std::ostream* out) {
    for (const std::wstring& arg : row.args) {
        *out << ::testing::PrintToString(arg) << ' ';
    }
}

class CommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, ReadsAsTyped) {
    const Case& row = GetParam();
    const CommandLine line = CommandLine::parse(row.args, kOptions);
    if (row.fault.empty()) {
        EXPECT_FALSE(line.fault().has_value());
    } else {
        // Stops the test here when there is no fault, as the next line dereferences it.
        ASSERT_TRUE(line.fault().has_value());
        EXPECT_EQ(CommandLineTexts(Language::English).fault(*line.fault()), row.fault);
    }
    for (const auto& [option, value] : row.values) {
        EXPECT_TRUE(line.has(option)) << ::testing::PrintToString(option);
        EXPECT_EQ(line.value(option), value);
    }
    // The loop above proves that the expected options are there; this one also proves that no
    // further option was recorded.
    for (const OptionSpec& spec : kOptions) {
        const bool expected =
            std::any_of(row.values.begin(), row.values.end(),
                        [&](const auto& pair) { return pair.first == spec.name; });
        EXPECT_EQ(line.has(spec.name), expected) << ::testing::PrintToString(spec.name);
    }
    EXPECT_EQ(line.operands(), row.operands);
}

// An option that wants a value takes the next argument whatever it looks like, so --help after
// --out is a value. Only the first '=' separates, a lone "-" is an operand, and "--" is dropped
// while all after it become operands. Parsing stops at the first fault and keeps what came before:
// in the row with -v, --lang is recorded but --out is not.
INSTANTIATE_TEST_SUITE_P(
    Rows, CommandLineTest,
    ::testing::Values(
        Case{{}, {}, {}, L""}, Case{{L"--out", L"d", L"x"}, {{L"--out", L"d"}}, {L"x"}, L""},
        Case{{L"x", L"--out=d"}, {{L"--out", L"d"}}, {L"x"}, L""},
        Case{{L"--out=a=b"}, {{L"--out", L"a=b"}}, {}, L""},
        Case{{L"--out="}, {{L"--out", L""}}, {}, L""},
        Case{{L"--out", L"--help"}, {{L"--out", L"--help"}}, {}, L""},
        Case{{L"--help", L"-", L"--", L"--out", L"-x"},
             {{L"--help", L""}},
             {L"-", L"--out", L"-x"},
             L""},
        Case{{L"--out"}, {}, {}, L"--out wants a value"},
        Case{{L"--out", L"a", L"--out=b"}, {{L"--out", L"a"}}, {}, L"--out is given twice"},
        Case{{L"--help", L"--help"}, {{L"--help", L""}}, {}, L"--help is given twice"},
        Case{{L"--help=yes"}, {}, {}, L"--help takes no value"},
        Case{{L"--lang=en", L"-v", L"--out", L"d"},
             {{L"--lang", L"en"}},
             {},
             L"unknown option \"-v\""},
        Case{{L"--colour=red"}, {}, {}, L"unknown option \"--colour\""}));

TEST(CommandLineTextsTest, TheLanguageComesFromLangOrIsJapanese) {
    const auto languageOf = [](std::vector<std::wstring> args) {
        return CommandLineTexts::languageOf(CommandLine::parse(args, kOptions));
    };
    EXPECT_EQ(languageOf({}), Language::Japanese);
    EXPECT_EQ(languageOf({L"--lang=en"}), Language::English);
    EXPECT_EQ(languageOf({L"--lang", L"ja"}), Language::Japanese);
    // An unknown language gives nullopt and does not fall back to Japanese, unlike a missing
    // --lang.
    EXPECT_EQ(languageOf({L"--lang", L"fr"}), std::nullopt);
    const CommandLine line = CommandLine::parse({L"--out"}, kOptions);
    EXPECT_EQ(CommandLineTexts(Language::Japanese).fault(*line.fault()),
              L"--out のあとに値を指定してください");
}

// A whole Windows command line and the arguments after the program's name.
struct Split {
    std::wstring commandLine;
    std::vector<std::wstring> args;
};

void PrintTo(const Split& row, std::ostream* out) {
    *out << ::testing::PrintToString(row.commandLine);
}

class SplitWindowsTest : public ::testing::TestWithParam<Split> {};

// The expected arguments leave out the program's name, even when it is quoted and holds a space.
TEST_P(SplitWindowsTest, ReadsWhatWasMeant) {
    EXPECT_EQ(CommandLine::splitWindows(GetParam().commandLine), GetParam().args);
}

// The strings are C++ literals, so "--lang\ten" holds a tab followed by "en" and shows that a tab
// separates like a space. A quote after a single backslash closes the argument in the folder rows
// and the backslash stays, yet in say\"hi\" the same pair gives a literal quote. Inside quotes,
// two quotes in a row give one, and an empty pair of quotes is an argument of its own.
INSTANTIATE_TEST_SUITE_P(
    Rows, SplitWindowsTest,
    ::testing::Values(
        Split{L"tool.exe", {}},
        Split{L"\"C:\\Program Files\\tool.exe\" --out  x", {L"--out", L"x"}},
        Split{L"tool --out \"C:\\my karuta\" --lang\ten",
              {L"--out", L"C:\\my karuta", L"--lang", L"en"}},
        // A drive's root and a folder with its last separator, quoted as Explorer pastes them.
        Split{L"tool --out \"E:\\\"", {L"--out", L"E:\\"}},
        Split{L"tool --out \"E:\\\" --tempo current", {L"--out", L"E:\\", L"--tempo", L"current"}},
        Split{L"tool \"--out=C:\\karuta\\\"", {L"--out=C:\\karuta\\"}},
        Split{L"tool \"C:\\karuta\\\\\"", {L"C:\\karuta\\"}},
        // The C runtime's rules everywhere else.
        Split{L"tool a\\\\b \\\\\"c d\"", {L"a\\\\b", L"\\c d"}},
        Split{L"tool say\\\"hi\\\" \"a \"\"b\"\"\"", {L"say\"hi\"", L"a \"b\""}},
        Split{L"tool \"\" x", {L"", L"x"}}));

}  // namespace
}  // namespace honokaze
