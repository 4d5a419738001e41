/*
 * Checks the parser of the poems file from both sides: the committed file is read as it stands,
 * and a generated file of 101 well-formed lines is spoiled in one way at a time or in many at
 * once. placeholderLines builds the good lines, textOf joins them into a file, and faultsOf runs
 * the parser and splits its error into a line per fault. The cp932 and utf16 helpers turn UTF-8
 * text into other encodings. Placeholder poems sit at their card number less one, which the
 * indices in the cases rely on.
 */
#include "tools/make_installation/PoemFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "native/Utf8.h"
#include "tools/make_installation/Cp932Encoder.h"
#include "tools/make_installation/InstallationError.h"

namespace honokaze {
namespace {

std::string readPoemsFile() {
    std::ifstream stream(HONOKAZE_POEMS_FILE, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The phrases with one space between them; the first gets none because text is still empty then,
// so the result can be compared with a poem written out on one line.
std::u32string joined(const Poem& poem) {
    std::u32string text;
    for (const std::u32string& phrase : poem.phrases) {
        text += (text.empty() ? U"" : U" ") + phrase;
    }
    return text;
}

TEST(PoemFileTest, TheCommittedFileHoldsTheDeckAndTheOpeningPoem) {
    const PoemFile poems = PoemFile::parse(readPoemsFile(), "poems.txt");
    ASSERT_EQ(poems.poems().size(), 101u);
    for (int card = 1; card <= 100; ++card) {
        const std::string key = std::string(card < 10    ? "00"
                                            : card < 100 ? "0"
                                                         : "") +
                                std::to_string(card);
        EXPECT_EQ(poems.card(card).key, key);
    }
    EXPECT_EQ(
        joined(poems.card(1)),
        *Utf8::decode("あきのたの かりおのいおの とまをあらみ わがころもでは つゆにぬれつつ"));
    EXPECT_EQ(joined(poems.card(100)),
              *Utf8::decode("ももしきや ふるきのきばの しのぶにも なおあまりある むかしなりけり"));
    EXPECT_EQ(joined(poems.test()),
              *Utf8::decode("なにわづに さくやこのはな ふゆごもり いまをはるべと さくやこのはな"));

    for (const Poem& poem : poems.poems()) {
        SCOPED_TRACE(poem.key);
        ASSERT_EQ(poem.phrases.size(), 5u);
        // Counted in code points, a small kana included, so card 1 comes to 5 + 7 + 6 + 7 + 7 =
        // 32, one over the regular 31.
        std::size_t kana = 0;
        for (const std::u32string& phrase : poem.phrases) {
            kana += phrase.size();
            for (const char32_t character : phrase) {
                // Hiragana only, as read aloud: no historical ゐ or ゑ, no katakana.
                EXPECT_TRUE(character >= U'\u3041' && character <= U'\u3093')
                    << Utf8::encode(character);
                // ゐ and ゑ lie inside the range tested above, so they need a check of their own.
                EXPECT_NE(character, U'\u3090');
                EXPECT_NE(character, U'\u3091');
            }
        }
        // 31 sounds, a few more where a phrase runs over or a small kana is written.
        EXPECT_GE(kana, 31u);
        EXPECT_LE(kana, 35u);
    }
}

// A valid file of placeholder poems, one per line in key order, which a case then spoils.
std::vector<std::string> placeholderLines() {
    std::vector<std::string> lines;
    for (int card = 1; card <= 100; ++card) {
        const std::string digits = std::to_string(card);
        // The escapes spell あ い う え お in UTF-8, three bytes a kana. Every placeholder has these
        // same five phrases, which lets a test compare two cards with each other.
        lines.push_back(std::string(3 - digits.size(), '0') + digits +
                        "\t\xE3\x81\x82 \xE3\x81\x84 \xE3\x81\x86 \xE3\x81\x88 \xE3\x81\x8A");
    }
    lines.push_back("test\t\xE3\x81\x82 \xE3\x81\x84 \xE3\x81\x86 \xE3\x81\x88 \xE3\x81\x8A");
    return lines;
}

std::string textOf(const std::vector<std::string>& lines, const char* end = "\n") {
    std::string text;
    for (const std::string& line : lines) {
        text += line + end;
    }
    return text;
}

TEST(PoemFileTest, AcceptsTheFullWidthSpaceOfAJapaneseInputMethodBetweenPhrases) {
    std::vector<std::string> lines = placeholderLines();
    std::string& line = lines[0];
    // Each one-byte space becomes the three bytes of U+3000. The search goes on from the replaced
    // place, and since none of the new bytes is 0x20 the loop moves on to the next space and ends.
    for (std::size_t at = line.find(' '); at != std::string::npos; at = line.find(' ', at)) {
        line.replace(at, 1, "\xE3\x80\x80");
    }
    const PoemFile poems = PoemFile::parse(textOf(lines), "poems.txt");
    EXPECT_EQ(poems.card(1).phrases, poems.card(2).phrases);
}

TEST(PoemFileTest, AcceptsCommentsBlankLinesCrLfAndAByteOrderMark) {
    std::vector<std::string> lines = placeholderLines();
    lines.insert(lines.begin(), "# a comment");
    lines.insert(lines.begin() + 3, "");
    std::swap(lines[10], lines[50]);  // keys in any order
    for (const std::string& text :
         {textOf(lines), textOf(lines, "\r\n"), "\xEF\xBB\xBF" + textOf(lines)}) {
        const PoemFile poems = PoemFile::parse(text, "poems.txt");
        EXPECT_EQ(poems.card(1).line, 2);
        EXPECT_EQ(poems.card(3).line, 5);
        EXPECT_EQ(poems.card(3).phrases.size(), 5u);
        EXPECT_EQ(poems.test().key, "test");
    }
}

struct FaultCase {
    const char* name;
    std::function<void(std::vector<std::string>&)> spoil;
    // The start of the error text; what follows it, such as advice or further faults, is left
    // unchecked.
    std::string message;
};

TEST(PoemFileTest, NamesTheFileAndLineOfAFault) {
    // An index is one less than the card and its line: lines[36] is poem 037. Offset 3 in a line
    // is the TAB, offset 4 the first byte of the first phrase, and the last three bytes are the
    // last kana.
    const std::vector<FaultCase> cases = {
        {"MissingPoem", [](auto& lines) { lines.erase(lines.begin() + 36); },
         "poems.txt: poem 037 is missing"},
        {"MissingTest", [](auto& lines) { lines.pop_back(); }, "poems.txt: poem test is missing"},
        {"FourPhrases",
         [](auto& lines) { lines[4] = "005\t\xE3\x81\x82 \xE3\x81\x84 \xE3\x81\x86 \xE3\x81\x88"; },
         "poems.txt:5: poem 005 has 4 phrases, expected 5"},
        {"TwoSpaces", [](auto& lines) { lines[6].insert(lines[6].find(' '), " "); },
         "poems.txt:7: poem 007 has two spaces in a row after phrase 1"},
        {"TrailingSpace", [](auto& lines) { lines[1] += " "; },
         "poems.txt:2: poem 002 ends with a space"},
        {"TrailingIdeographicSpace", [](auto& lines) { lines[1] += "\xE3\x80\x80"; },
         "poems.txt:2: poem 002 ends with a space"},
        {"LeadingSpace", [](auto& lines) { lines[2].insert(4, " "); },
         "poems.txt:3: poem 003 starts with a space"},
        {"EmptyPhrase",
         [](auto& lines) {
             // Four kana but a doubled space: the empty phrase is named as two spaces in a row,
             // not as a wrong count of phrases.
             lines[13] = "014\t\xE3\x81\x82  \xE3\x81\x84 \xE3\x81\x86 \xE3\x81\x88";
         },
         "poems.txt:14: poem 014 has two spaces in a row after phrase 1"},
        {"NotKana",
         [](auto& lines) {
             lines[2] = "003\ta \xE3\x81\x84 \xE3\x81\x86 \xE3\x81\x88 \xE3\x81\x8A";
         },
         "poems.txt:3: poem 003 has 'a' (U+0061), which is not kana"},
        {"Kanji", [](auto& lines) { lines[9].replace(lines[9].size() - 3, 3, "\xE9\x96\x93"); },
         "poems.txt:10: poem 010 has '\xE9\x96\x93' (U+9593), which is not kana"},
        {"SpaceAndIdeographicSpace",
         [](auto& lines) { lines[0].insert(lines[0].find(' '), "\xE3\x80\x80"); },
         "poems.txt:1: poem 001 has two spaces in a row after phrase 1"},
        {"UnknownKey", [](auto& lines) { lines[99].replace(0, 3, "101"); },
         "poems.txt:100: unknown key \"101\""},
        {"ShortKey", [](auto& lines) { lines[7].replace(0, 3, "8"); },
         "poems.txt:8: unknown key \"8\""},
        {"DuplicateKey", [](auto& lines) { lines[20].replace(0, 3, "012"); },
         "poems.txt:21: poem 012 again (first on line 12)"},
        {"NoTab", [](auto& lines) { lines[3].replace(3, 1, " "); },
         "poems.txt:4: expected a key, a TAB and five phrases"},
        {"BadUtf8", [](auto& lines) { lines[5] += "\xE3\x81"; },
         "poems.txt:6: the line is not valid UTF-8"},
        {"NotKanaNamedOnceALine",
         [](auto& lines) { lines[2] = "003\taa \xE3\x81\x84 b \xE3\x81\x88 \xE3\x81\x8A"; },
         "poems.txt:3: poem 003 has 'a' (U+0061), which is not kana\n"
         "poems.txt:3: poem 003 has 'b' (U+0062), which is not kana"},
    };
    for (const FaultCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::vector<std::string> lines = placeholderLines();
        testCase.spoil(lines);
        try {
            PoemFile::parse(textOf(lines), "poems.txt");
            ADD_FAILURE() << "no error";
        } catch (const InstallationError& error) {
            // rfind with position 0 can match at the very start alone, so this is a starts-with
            // test. It matters for cases such as DuplicateKey, where renaming 021 to 012 also
            // leaves 021 missing and the error goes on after the expected text.
            EXPECT_EQ(std::string(error.what()).rfind(testCase.message, 0), 0u) << error.what();
        }
    }
}

// The message of the file's faults, a line each.
std::vector<std::string> faultsOf(const std::string& text, Language language = Language::English) {
    try {
        PoemFile::parse(text, "poems.txt");
    } catch (const InstallationError& error) {
        std::vector<std::string> lines;
        std::istringstream message(error.message(language));
        for (std::string line; std::getline(message, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    // A file that parses gives an empty list, so a caller that expects faults sees a count of
    // zero.
    return {};
}

TEST(PoemFileTest, NamesEveryFaultOfTheFileInOneRun) {
    std::vector<std::string> lines = placeholderLines();
    lines[1] += " ";                                           // 002
    lines[4] = "005\t\xE3\x81\x82 \xE3\x81\x84";               // 005
    lines[6].insert(lines[6].find(' '), " ");                  // 007
    lines[9].replace(lines[9].size() - 3, 3, "\xE9\x96\x93");  // 010
    lines[20].replace(0, 3, "012");                            // 021 as 012
    lines[30].replace(0, 3, "x31");                            // 031
    lines[40].replace(3, 1, " ");                              // 041
    lines[50] += "\xE3\x81";                                   // 051
    // Erased last, so that the indices and line numbers of the changes above still hold. Poem 061
    // then has no line at all, while 021, 031, 041 and 051 are missing because their lines no
    // longer yield them. 002, 005, 007 and 010 have faults but still count as present.
    lines.erase(lines.begin() + 60);                           // 061
    EXPECT_EQ(faultsOf(textOf(lines)),
              (std::vector<std::string>{
                  "poems.txt:2: poem 002 ends with a space: remove it",
                  "poems.txt:5: poem 005 has 2 phrases, expected 5 separated by one space each",
                  "poems.txt:7: poem 007 has two spaces in a row after phrase 1: one space "
                  "between phrases",
                  "poems.txt:10: poem 010 has '\xE9\x96\x93' (U+9593), which is not kana",
                  "poems.txt:21: poem 012 again (first on line 12)",
                  "poems.txt:31: unknown key \"x31\" (expected 001 to 100 or test)",
                  "poems.txt:41: expected a key, a TAB and five phrases",
                  "poems.txt:51: the line is not valid UTF-8",
                  "poems.txt: 5 poems are missing: 021, 031, 041, 051, 061",
              }));
    EXPECT_EQ(faultsOf(textOf(lines), Language::Japanese).back(),
              "poems.txt: 5 首の歌がありません: 021, 031, 041, 051, 061。");
}

TEST(PoemFileTest, NamesTheFirstFiftyFaultsAndHowManyMore) {
    // Sixty faults: fifty are written out and a last line counts the other 60 - 50 = 10. The size
    // is asserted before the indexing below, which would otherwise run past the end of a shorter
    // list.
    std::vector<std::string> lines = placeholderLines();
    for (int card = 0; card < 60; ++card) {
        lines[static_cast<std::size_t>(card)] += " ";
    }
    const std::vector<std::string> faults = faultsOf(textOf(lines));
    ASSERT_EQ(faults.size(), PoemFile::kMostFaults + 1);
    EXPECT_EQ(faults[49], "poems.txt:50: poem 050 ends with a space: remove it");
    EXPECT_EQ(faults[50], "poems.txt: 10 more faults; mend those above and run again");
    // An empty file misses every poem, in one line.
    const std::vector<std::string> empty = faultsOf("");
    // All 101 missing poems share one fault, so the limit does not cut the list.
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_TRUE(empty[0].starts_with("poems.txt: 101 poems are missing: 001, 002, ")) << empty[0];
    EXPECT_TRUE(empty[0].ends_with(", 100, test")) << empty[0];
}

// The text must be valid UTF-8 and its characters must exist in the target encoding, because both
// results are dereferenced directly.
std::string cp932(const std::string& utf8) {
    const Cp932Encoder encoder;
    std::string bytes;
    std::size_t start = 0;
    // Line by line: the encoder refuses nothing the poems file holds.
    while (start < utf8.size()) {
        // Without a final newline find gives npos, which min turns into the end of the text; the
        // last line then gains a newline.
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        bytes += *encoder.encode(*Utf8::decode(utf8.substr(start, end - start))) + "\n";
        start = end + 1;
    }
    return bytes;
}

std::string utf16(const std::string& utf8, bool little, bool mark) {
    std::string bytes = mark ? (little ? "\xFF\xFE" : "\xFE\xFF") : "";
    // The low 16 bits of each unit are written: あ, U+3042, becomes 42 30 in little-endian order
    // and 30 42 in big-endian.
    for (const wchar_t unit : Utf8::toWide(*Utf8::decode(utf8))) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>((unit >> 8) & 0xFF);
        bytes += little ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

TEST(PoemFileTest, ReadsTheFileInEveryEncodingNotepadSavesIn) {
    const std::string utf8 = readPoemsFile();
    const PoemFile expected = PoemFile::parse(utf8, "poems.txt");
    const std::vector<std::pair<const char*, std::string>> files = {
        {"Utf8WithMark", "\xEF\xBB\xBF" + utf8},
        {"Cp932", cp932(utf8)},
        {"Utf16LeWithMark", utf16(utf8, true, true)},
        {"Utf16BeWithMark", utf16(utf8, false, true)},
        {"Utf16LeWithoutMark", utf16(utf8, true, false)},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const PoemFile poems = PoemFile::parse(bytes, "poems.txt");
        ASSERT_EQ(poems.poems().size(), expected.poems().size());
        for (std::size_t index = 0; index < poems.poems().size(); ++index) {
            EXPECT_EQ(poems.poems()[index].phrases, expected.poems()[index].phrases);
            EXPECT_EQ(poems.poems()[index].line, expected.poems()[index].line);
        }
    }
}

// The length is given because the bytes contain zeros, at which a plain C string would end. They
// read FF FE, then D800, then 0041, and 0041 cannot complete the pair.
TEST(PoemFileTest, UTF16ThatIsNotWellFormedIsNamedAsSuch) {
    // A high surrogate without its low one, after the mark.
    EXPECT_EQ(faultsOf(std::string("\xFF\xFE\x00\xD8\x41\x00", 6)),
              std::vector<std::string>{
                  "poems.txt: the file is not valid UTF-16; save it again as UTF-8"});
}

// The broken line goes in between two good ones, so all 101 poems are still there. The lines after
// it must still be read as Shift-JIS: were their poems lost, they would be reported as well and
// the count would exceed one.
TEST(PoemFileTest, ABrokenLineOfAShiftJisFileIsNamedAlone) {
    std::vector<std::string> lines = placeholderLines();
    std::string bytes = cp932(textOf(lines));
    bytes.insert(bytes.find("\n") + 1, "\x82\n");  // a lead byte alone, on line 2
    const std::vector<std::string> faults = faultsOf(bytes);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], "poems.txt:2: the line is not valid Shift-JIS (ANSI) text");
}

}  // namespace
}  // namespace honokaze
