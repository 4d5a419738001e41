/*
 * Feeds InstallationMaker a poem file of 101 short poems built in memory and a fake font, and
 * checks the map from path to bytes that make returns. poemsText writes the poems, with a callback
 * that swaps single ones, and FakeGlyphs supplies or withholds glyphs, so a test controls both
 * inputs. crLfLines then splits a frame file into one line per frame, to be compared with the
 * frame totals and the Shift-JIS names of the pictures. The fault cases take the same path but
 * expect an InstallationError that begins with the place of the fault.
 */
#include "tools/make_installation/InstallationMaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/app/GameController.h"
#include "core/playback/CardTable.h"
#include "native/Utf8.h"
#include "tests/support/LittleEndian.h"
#include "tools/make_installation/FramePacer.h"
#include "tools/make_installation/InstallationError.h"
#include "tools/make_installation/TempoPacer.h"

namespace honokaze {
namespace {

using testsupport::u32;

// Every glyph a small solid block, except the characters the font is said to lack.
class FakeGlyphs : public GlyphSource {
public:
    // With no argument the list is empty, find returns npos for any character, and the font has
    // every glyph.
    explicit FakeGlyphs(std::u32string missing = {}) : missing_(std::move(missing)) {}

    bool hasGlyph(char32_t character) const override {
        return missing_.find(character) == std::u32string::npos;
    }
    // The box depends on the size alone: 40 pixels give 20 by 20 coverage bytes, left 10, top 30
    // and advance 40. The low byte of the character fills it, 0x42 for あ (U+3042) and 0x44 for い
    // (U+3044), so the two bitmaps differ.
    GlyphBitmap render(char32_t character, int pixelSize) const override {
        GlyphBitmap glyph;
        glyph.width = pixelSize / 2;
        glyph.rows = pixelSize / 2;
        glyph.left = pixelSize / 4;
        glyph.top = pixelSize * 3 / 4;
        glyph.advance = pixelSize;
        glyph.coverage.assign(static_cast<std::size_t>(glyph.width * glyph.rows),
                              static_cast<std::uint8_t>(character & 0xFF));
        return glyph;
    }

private:
    std::u32string missing_;
};

// The first test reads these two numbers back from the bitmap headers, so they must change
// together.
constexpr PictureSize kSmall{64, 60};

// The poems of a file in which every poem is the five-kana placeholder but where spoil says.
std::string poemsText(const std::function<std::string(const std::string& key)>& spoil = {}) {
    std::string text = "# placeholder poems\n";
    for (int card = 1; card <= 101; ++card) {
        const std::string digits = std::to_string(card);
        // Keys have three digits, so 7 becomes "007"; number 101 is the extra poem with the key
        // "test".
        const std::string key = card == 101 ? "test" : std::string(3 - digits.size(), '0') + digits;
        // An empty answer from spoil means that the placeholder stays, so a test cannot ask for an
        // empty body. Without a spoil the call is skipped, since calling an empty std::function
        // throws.
        std::string body = spoil ? spoil(key) : std::string();
        if (body.empty()) {
            body =
                "\xE3\x81\x82\xE3\x81\x82 \xE3\x81\x84 \xE3\x81\x86 \xE3\x81\x88 "
                "\xE3\x82\x93";  // ああ い う え ん
        }
        text += key + "\t" + body + "\n";
    }
    return text;
}

// Takes the CR LF off each line and expects one after the last line too. A tail without it fails
// the test and is left out of the result; empty input gives no lines.
std::vector<std::string> crLfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "last line without CR LF";
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The expected set holds 111 paths: 100 cards, the test card and 10 pictures. Comparing whole sets
// finds a file too many as well as a missing one, such as a picture of a whole poem, which
// HeldEnd::LastKana must not bring.
TEST(InstallationMakerTest, MakesAFrameFileForEveryCardAndAPictureForEveryName) {
    const PoemFile poems =
        PoemFile::parse(poemsText([](const std::string& key) {
                            // Card 7 brings two kana no other poem has: ぎ and a small ゃ.
                            return key == "007" ? std::string(
                                                      "\xE3\x81\x8E\xE3\x82\x83 \xE3\x81\x84 "
                                                      "\xE3\x81\x86 \xE3\x81\x88 \xE3\x82\x93")
                                                : std::string();
                        }),
                        "poems.txt");
    const FakeGlyphs glyphs;
    const Cp932Encoder encoder;
    const InstallationMaker::Files files =
        InstallationMaker(glyphs, "fake.ttf", encoder, kSmall, InstallationMaker::defaultPacing(),
                          InstallationMaker::HeldEnd::LastKana)
            .make(poems);

    std::set<std::string> expected = {"fuda/test.fuda"};
    for (int card = 1; card <= 100; ++card) {
        expected.insert(InstallationMaker::cardPath(card));
    }
    // あ い う え ん ぎ ゃ, the rest 間, the title 題 and the end ９.
    std::map<std::string, std::u32string> pictureByLine;
    for (const std::u32string name : {U"\u3042", U"\u3044", U"\u3046", U"\u3048", U"\u3093",
                                      U"\u304E", U"\u3083", U"\u9593", U"\u984C", U"\uFF19"}) {
        expected.insert("50/" + Utf8::encode(name) + ".bmp");
        // A frame line names its picture in Shift-JIS while the path has the name in UTF-8; this
        // map leads from the first to the character.
        pictureByLine[*encoder.encode(name)] = name;
    }
    std::set<std::string> made;
    for (const auto& [path, bytes] : files) {
        made.insert(path);
    }
    EXPECT_EQ(made, expected);
    EXPECT_EQ(InstallationMaker::cardPath(7), "fuda/007.fuda");
    EXPECT_EQ(InstallationMaker::titleName(), U"\u984C");
    EXPECT_EQ(InstallationMaker::endName(), U"\uFF19");

    for (int card = 1; card <= 101; ++card) {
        const bool test = card == 101;
        const std::string path = test ? "fuda/test.fuda" : InstallationMaker::cardPath(card);
        SCOPED_TRACE(path);
        const std::vector<std::string> lines = crLfLines(files.at(path));
        // One line stands for one frame. The test card takes its total from GameController instead
        // of the card table.
        EXPECT_EQ(lines.size(),
                  static_cast<std::size_t>(test ? GameController::kTestFrameTotal
                                                : CardTable::lookup(card)->frameTotal));
        for (const std::string& line : lines) {
            // Has to assert before the two lookups below: operator[] would add an empty name for
            // an unknown line, and both would then pass.
            ASSERT_TRUE(pictureByLine.contains(line)) << "no picture for a line";
            EXPECT_NE(pictureByLine[line], U"\u984C");
            EXPECT_NE(pictureByLine[line], U"\uFF19");
        }
    }
    EXPECT_EQ(crLfLines(files.at("fuda/007.fuda")).front(), "\x82\xAC");  // ぎ

    for (const auto& [path, bytes] : files) {
        if (path.starts_with("50/")) {
            SCOPED_TRACE(path);
            const bool kana = path != "50/\xE9\x96\x93.bmp" && path != "50/\xE9\xA1\x8C.bmp" &&
                              path != "50/\xEF\xBC\x99.bmp";
            // A bitmap begins with a 14-byte file header and a 40-byte info header, 54 bytes
            // together. Offset 2 holds the file size, 18 the width, 22 the height and 30 the
            // compression, where 0 is BI_RGB and 1 is BI_RLE8.
            ASSERT_GT(bytes.size(), 54u);
            EXPECT_EQ(u32(bytes, 2), bytes.size());
            EXPECT_EQ(u32(bytes, 18), 64u);
            EXPECT_EQ(u32(bytes, 22), 60u);
            EXPECT_EQ(u32(bytes, 30), kana ? 1u : 0u) << "kana RLE8, the others BI_RGB";
        }
    }
}

TEST(InstallationMakerTest, SameInputGivesTheSameBytes) {
    const PoemFile poems = PoemFile::parse(poemsText(), "poems.txt");
    const FakeGlyphs glyphs;
    const Cp932Encoder encoder;
    // One maker serves both calls, so anything the first call left in it that altered the second
    // would show too.
    const InstallationMaker maker(glyphs, "fake.ttf", encoder, kSmall);
    EXPECT_EQ(maker.make(poems), maker.make(poems));
}

// Makes everything twice for each pacing, with only HeldEnd different, and derives the expected
// frames of the second from the first: the lines before the hold stay, and the held ones name the
// poem's picture.
TEST(InstallationMakerTest, TheHeldEndCanShowTheWholePoem) {
    const PoemFile poems = PoemFile::parse(poemsText(), "poems.txt");
    const FakeGlyphs glyphs;
    const Cp932Encoder encoder;
    const FramePacer even;
    const TempoPacer current(TempoPacer::kCurrent);
    // The element type is written out because the two pacers are different classes, and no common
    // type would be deduced from their pointers.
    for (const FramePacing* pacing : std::initializer_list<const FramePacing*>{&even, &current}) {
        const InstallationMaker::Files kana =
            InstallationMaker(glyphs, "fake.ttf", encoder, kSmall, *pacing,
                              InstallationMaker::HeldEnd::LastKana)
                .make(poems);
        const InstallationMaker::Files poem =
            InstallationMaker(glyphs, "fake.ttf", encoder, kSmall, *pacing,
                              InstallationMaker::HeldEnd::WholePoem)
                .make(poems);
        for (int card = 1; card <= 101; ++card) {
            const bool test = card == 101;
            const std::string key = test ? "test" : poems.card(card).key;
            const std::string path = test ? "fuda/test.fuda" : InstallationMaker::cardPath(card);
            SCOPED_TRACE(path);
            const int frameTotal =
                test ? GameController::kTestFrameTotal : CardTable::lookup(card)->frameTotal;
            const auto held = static_cast<std::size_t>(pacing->holdFrames(frameTotal));
            std::vector<std::string> expected = crLfLines(kana.at(path));
            ASSERT_EQ(expected.size(), static_cast<std::size_t>(frameTotal));
            // These bounds guard the index below, which is the size less held + 1: with 70 lines
            // and 10 held it is 59, the last line before the hold. With all lines held it would
            // wrap round.
            ASSERT_GT(held, 0u);
            ASSERT_LT(held, expected.size());
            // The last kana keeps its own share; only the hold shows the poem.
            EXPECT_EQ(expected[expected.size() - held - 1], "\x82\xF1");  // ん
            std::fill(expected.end() - static_cast<std::ptrdiff_t>(held), expected.end(),
                      *encoder.encode(InstallationMaker::wholePoemName(key)));
            EXPECT_EQ(crLfLines(poem.at(path)), expected);

            const std::string& picture =
                poem.at(InstallationMaker::picturePath(InstallationMaker::wholePoemName(key)));
            EXPECT_EQ(u32(picture, 30), 1u) << "RLE8";
        }
        EXPECT_EQ(poem.size(), kana.size() + 101) << "a picture per poem, nothing else";
    }
    EXPECT_EQ(InstallationMaker::wholePoemName("007"), U"\u6B4C007");
}

// An empty badPoem keeps the placeholder and an empty missingGlyphs keeps the font complete, so a
// row spoils one thing. The message is only the start of the expected text.
struct FaultCase {
    const char* name;
    std::string badPoem;  // the body of poem 012, on line 13
    std::u32string missingGlyphs;
    std::string message;
};

TEST(InstallationMakerTest, NamesTheLineOrFontOfAFault) {
    // Each placeholder poem has え, yet the missing glyph is reported for poem 001, the first in
    // the file. The title row spoils no poem, so its message names the font without a line.
    const std::vector<FaultCase> cases = {
        {"NotInCodePage932",
         "\xE3\x82\x94 \xE3\x81\x84 \xE3\x81\x86 \xE3\x81\x88 \xE3\x82\x93",
         {},
         "poems.txt:13: poem 012 has '\xE3\x82\x94' (U+3094), which has no Shift-JIS"},
        {"GlyphMissing", "", U"\u3048",
         "poems.txt:2: poem 001 has '\xE3\x81\x88' (U+3048), which the font fake.ttf has no glyph"},
        {"TitleGlyphMissing", "", U"\u8AAD",
         "fake.ttf: the font has no glyph for '\xE8\xAA\xAD' (U+8AAD), which the title or end"},
        // 57 kana and 15 frames of rest and hold do not fit the 70 frames of card 12.
        {"TooLongForItsCard",
         [] {
             // Eleven alternating kana begin and end with あ. Five such phrases make 55, and the い
             // and あ added to the last make 57; with the 15 other frames that is 72, two more than
             // card 12 shows.
             std::string phrase;  // あいあい…あ: no kana after the same kana
             for (int index = 0; index < 11; ++index) {
                 phrase += index % 2 == 0 ? "\xE3\x81\x82" : "\xE3\x81\x84";
             }
             return phrase + " " + phrase + " " + phrase + " " + phrase + " " + phrase +
                    "\xE3\x81\x84\xE3\x81\x82";
         }(),
         {},
         "poems.txt:13: poem 012 needs at least 72 frames, but card 12 shows 70"},
    };
    for (const FaultCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Parsing stays outside the try block: the spoilt text must still parse, and the fault has
        // to come from make.
        const PoemFile poems =
            PoemFile::parse(poemsText([&](const std::string& key) {
                                return key == "012" ? testCase.badPoem : std::string();
                            }),
                            "poems.txt");
        const FakeGlyphs glyphs(testCase.missingGlyphs);
        const Cp932Encoder encoder;
        try {
            InstallationMaker(glyphs, "fake.ttf", encoder, kSmall).make(poems);
            ADD_FAILURE() << "no error";
        } catch (const InstallationError& error) {
            // rfind with position 0 can match only at the start, which makes this a prefix test.
            EXPECT_EQ(std::string(error.what()).rfind(testCase.message, 0), 0u) << error.what();
        }
    }
}

}  // namespace
}  // namespace honokaze
