/*
 * Checks both directions between text and double, and the rounding helper beside them. Reading
 * yields an empty optional for text that is not wholly a number, which keeps a refused input apart
 * from a real zero. Reading and writing take the decimal separator from the same format, and a
 * reader built without one uses the point.
 */
#include "core/app/NumberReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace honokaze {
namespace {

struct ReadCase {
    const wchar_t* text;
    std::optional<double> value;
};

class NumberReaderTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(NumberReaderTest, ReadsPlainDecimalNumbersOnly) {
    const NumberReader reader;
    EXPECT_EQ(reader.read(GetParam().text), GetParam().value)
        << ::testing::PrintToString(GetParam().text);
}

// Blanks around the number are skipped, the full-width space among them, but a blank inside
// refuses the text. The range is treated unevenly: 1e-400 is too small for a double and reads as
// 0, while 1e400 is too large and is refused. The last literal is in two parts because "\x015"
// would be read as one character.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberReaderTest,
    ::testing::Values(ReadCase{L"500", 500.0}, ReadCase{L"800.7", 800.7}, ReadCase{L"  42\t", 42.0},
                      ReadCase{L"-3", -3.0}, ReadCase{L"+7", 7.0}, ReadCase{L".5", 0.5},
                      ReadCase{L"5.", 5.0}, ReadCase{L"1e3", 1000.0}, ReadCase{L"2.5E-1", 0.25},
                      ReadCase{L"00", 0.0}, ReadCase{L"1e-400", 0.0},
                      // Full-width digits and signs as an input method types them.
                      ReadCase{L"５００", 500.0}, ReadCase{L"－３", -3.0},
                      ReadCase{L"\u3000１２\u3000", 12.0}, ReadCase{L"", std::nullopt},
                      ReadCase{L"   ", std::nullopt}, ReadCase{L"-", std::nullopt},
                      ReadCase{L"+", std::nullopt}, ReadCase{L".", std::nullopt},
                      ReadCase{L"abc", std::nullopt}, ReadCase{L"12a", std::nullopt},
                      ReadCase{L"1 2", std::nullopt}, ReadCase{L"1e", std::nullopt},
                      ReadCase{L"1e+", std::nullopt}, ReadCase{L"--1", std::nullopt},
                      ReadCase{L"1,000", std::nullopt}, ReadCase{L"inf", std::nullopt},
                      ReadCase{L"nan", std::nullopt}, ReadCase{L"0x10", std::nullopt},
                      ReadCase{L"1e400", std::nullopt},
                      ReadCase{L"\x01"
                               L"5",
                               std::nullopt}));

TEST(NumberReader, FollowsTheLocalesSeparatorAndSigns) {
    const NumberReader reader(NumberFormat{L",", L"\u2212", L"+"});
    EXPECT_EQ(reader.read(L"800,7"), 800.7);
    // With a comma as separator the point is no longer accepted as a second choice.
    EXPECT_EQ(reader.read(L"800.7"), std::nullopt);
    EXPECT_EQ(reader.read(L"\u22123"), -3.0);
    EXPECT_EQ(reader.write(1.5), L"1,5");
}

TEST(NumberReader, ReadsAVeryLongNumberWithoutLosingIt) {
    const NumberReader reader;
    EXPECT_EQ(reader.read(std::wstring(5000, L'0') + L"7"), 7.0);
    // A one with 400 zeros is 1e400, beyond the largest double of about 1.8e308.
    EXPECT_EQ(reader.read(L"1" + std::wstring(400, L'0')), std::nullopt);
}

TEST(NumberReader, WritesPlainDecimalText) {
    const NumberReader reader;
    EXPECT_EQ(reader.write(99.0), L"99");
    EXPECT_EQ(reader.write(-1.0), L"-1");
    EXPECT_EQ(reader.write(1.5), L"1.5");
    EXPECT_EQ(reader.write(0.0), L"0");
    // Negative zero must lose its sign in the text.
    EXPECT_EQ(reader.write(-0.0), L"0");
    EXPECT_EQ(reader.write(1e20), L"100000000000000000000");
}

// Cutting to fifteen digits hides binary residue: 1.1 - 1.0 is about 0.10000000000000009 and comes
// out as 0.1. Larger numbers are filled up with zeros instead of taking an exponent.
TEST(NumberReader, WritesFifteenSignificantDigitsAsWindowsWritesADouble) {
    const NumberReader reader;
    struct Case {
        double in;
        const wchar_t* out;
    };
    for (const Case& c :
         {Case{1.1 - 1.0, L"0.1"}, Case{0.7 - 1.0, L"-0.3"}, Case{1.9 - 1.0, L"0.9"},
          Case{2.5 - 1.0, L"1.5"}, Case{1.0 / 3.0, L"0.333333333333333"},
          Case{123456789012345678.0, L"123456789012346000"}, Case{0.000125, L"0.000125"},
          Case{-1e-20, L"-0.00000000000000000001"}, Case{99999999999999.99, L"100000000000000"}}) {
        EXPECT_EQ(reader.write(c.in), c.out) << c.in;
    }
}

TEST(NumberReader, RoundsHalfwayCasesToEven) {
    struct Case {
        double in;
        double out;
    };
    for (const Case& c :
         {Case{2.5, 2}, Case{3.5, 4}, Case{500.7, 501}, Case{500.5, 500}, Case{501.5, 502},
          Case{-2.5, -2}, Case{-0.5, 0}, Case{0.49, 0}, Case{65535.5, 65536}}) {
        EXPECT_EQ(NumberReader::roundHalfEven(c.in), c.out) << c.in;
    }
}

}  // namespace
}  // namespace honokaze
