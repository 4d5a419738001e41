#include "tools/make_installation/PoemFile.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "native/Utf8.h"
#include "tools/make_installation/InstallationError.h"

namespace honokaze {
namespace {

std::string readPoemsFile() {
    std::ifstream stream(HONOKAZE_POEMS_FILE, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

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
        std::size_t kana = 0;
        for (const std::u32string& phrase : poem.phrases) {
            kana += phrase.size();
            for (const char32_t character : phrase) {
                // Hiragana only, as read aloud: no historical ゐ or ゑ, no katakana.
                EXPECT_TRUE(character >= U'\u3041' && character <= U'\u3093')
                    << Utf8::encode(character);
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
    std::string message;
};

TEST(PoemFileTest, NamesTheFileAndLineOfAFault) {
    const std::vector<FaultCase> cases = {
        {"MissingPoem", [](auto& lines) { lines.erase(lines.begin() + 36); },
         "poems.txt: poem 037 is missing"},
        {"MissingTest", [](auto& lines) { lines.pop_back(); }, "poems.txt: poem test is missing"},
        {"FourPhrases",
         [](auto& lines) { lines[4] = "005\t\xE3\x81\x82 \xE3\x81\x84 \xE3\x81\x86 \xE3\x81\x88"; },
         "poems.txt:5: poem 005 has 4 phrases, expected 5"},
        {"TwoSpaces", [](auto& lines) { lines[6].insert(lines[6].find(' '), " "); },
         "poems.txt:7: poem 007 has 6 phrases"},
        {"TrailingSpace", [](auto& lines) { lines[1] += " "; },
         "poems.txt:2: poem 002 has 6 phrases"},
        {"EmptyPhrase",
         [](auto& lines) {
             lines[13] = "014\t\xE3\x81\x82  \xE3\x81\x84 \xE3\x81\x86 \xE3\x81\x88";
         },
         "poems.txt:14: poem 014 has an empty phrase 2"},
        {"NotKana",
         [](auto& lines) {
             lines[2] = "003\ta \xE3\x81\x84 \xE3\x81\x86 \xE3\x81\x88 \xE3\x81\x8A";
         },
         "poems.txt:3: poem 003 has 'a' (U+0061), which is not kana"},
        {"Kanji", [](auto& lines) { lines[9].replace(lines[9].size() - 3, 3, "\xE9\x96\x93"); },
         "poems.txt:10: poem 010 has '\xE9\x96\x93' (U+9593), which is not kana"},
        {"IdeographicSpace",
         [](auto& lines) { lines[0].replace(lines[0].find(' '), 1, "\xE3\x80\x80"); },
         "poems.txt:1: poem 001 has 4 phrases"},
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
    };
    for (const FaultCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::vector<std::string> lines = placeholderLines();
        testCase.spoil(lines);
        try {
            PoemFile::parse(textOf(lines), "poems.txt");
            ADD_FAILURE() << "no error";
        } catch (const InstallationError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(testCase.message, 0), 0u) << error.what();
        }
    }
}

}  // namespace
}  // namespace honokaze
