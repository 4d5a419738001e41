/*
 * Checks how a frame file becomes FrameLines: which encoding it is found to have, how many lines
 * are kept decoded and how many are only counted. Files come from memory, whole or cut into small
 * pieces, and go through FrameFileReader with the real code page 932 decoder. LineSplitter over
 * the same bytes gives the expected lines, so the piecewise reader and the splitter must agree. A
 * second read can be handed the result of the first, and the tests pin down when it returns that
 * same object.
 */
#include "core/data/FrameFileReader.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/LineSplitter.h"
#include "native/IconvCp932Decoder.h"
#include "tests/support/MemoryFileSource.h"

namespace honokaze {
namespace {

const std::wstring kFile = L"C:\\k\\fuda\\test.fuda";

// A file handed over in pieces of a few bytes, so that line ends fall between pieces.
class PiecewiseSource final : public FileSource {
public:
    std::string bytes;
    // Must stay above 0, because the loop in readPieces advances by it.
    std::size_t pieceBytes = 1;

    std::string readAll(const std::wstring&) const override { return bytes; }
    void readPieces(const std::wstring&,
                    const std::function<void(std::string_view)>& take) const override {
        for (std::size_t at = 0; at < bytes.size(); at += pieceBytes) {
            // substr cuts the last piece to what is left: 5 bytes in pieces of 2 arrive as 2, 2
            // and 1. The views point into bytes, so bytes must not change during the call.
            take(std::string_view(bytes).substr(at, pieceBytes));
        }
    }
};

// UTF-8 text in code page 932, as a Japanese Windows saves it.
std::string cp932(std::string_view utf8) {
    iconv_t converter = iconv_open("CP932", "UTF-8");
    // Twice the input is more than enough room, since code page 932 takes at most two bytes for a
    // character. For あ, 3 bytes in UTF-8, 6 are reserved and 2 are used.
    std::string out(utf8.size() * 2, '\0');
    // iconv takes a pointer to non-const input although it only reads the text.
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* at = out.data();
    std::size_t outLeft = out.size();
    iconv(converter, &in, &inLeft, &at, &outLeft);
    iconv_close(converter);
    // outLeft is the room iconv did not use, so this leaves just the converted bytes: 6 - 4 = 2
    // for あ.
    out.resize(out.size() - outLeft);
    return out;
}

std::string utf16(std::u16string_view text, bool little) {
    std::string bytes;
    for (const char16_t unit : text) {
        // Splitting each unit by value makes the result independent of the byte order of the
        // machine. あ is U+3042, which gives 42 30 in little endian and 30 42 in big endian.
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += little ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

// The first poem, a kana to a line, as the maker writes its frame files.
constexpr std::string_view kPoemLines =
    "あ\r\nき\r\nの\r\nた\r\nの\r\nか\r\nり\r\nほ\r\nの\r\nい\r\nほ\r\nの\r\n";
// The same text as kPoemLines in UTF-16 units; utf16() turns it into bytes of either order.
constexpr std::u16string_view kPoemLines16 =
    u"あ\r\nき\r\nの\r\nた\r\nの\r\nか\r\nり\r\nほ\r\nの\r\nい\r\nほ\r\nの\r\n";

struct EncodingCase {
    const char* name;
    std::string bytes;
    // Empty when the file must be taken for code page 932.
    std::optional<TextEncoding> encoding;
};

// GoogleTest finds this by its name and signature and prints the case name in place of the raw
// bytes.
void PrintTo(const EncodingCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameFileEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(FrameFileEncodingTest, TellsTheUnicodeFormsAndNeverTakesCodePage932ForThem) {
    testsupport::MemoryFileSource files;
    files.files[kFile] = GetParam().bytes;
    const IconvCp932Decoder decoder;
    // 455 is also the most lines FramePlayer allows for a sequence of 72 frames, and every file
    // here is far shorter, so all lines are kept.
    const std::shared_ptr<const FrameLines> lines =
        FrameFileReader(files, decoder).read(kFile, 455);
    EXPECT_EQ(lines->foreignEncoding(), GetParam().encoding);
    if (!GetParam().encoding) {
        // line(0) throws when there is no such line, so an empty result has to stop the test
        // first.
        ASSERT_FALSE(lines->empty());
        EXPECT_TRUE(lines->line(0).has_value()) << "a code page 932 line reads";
    }
}

// The last argument turns each case name into part of the test name, so names must be unique and
// made of letters, digits or underscores. The byte strings with a NUL inside are built with an
// explicit length, because a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Files, FrameFileEncodingTest,
    ::testing::Values(
        EncodingCase{"Cp932Kana", cp932(kPoemLines), std::nullopt},
        EncodingCase{"Cp932Kanji", cp932("秋の田の\r\nかりほの庵の\r\n苫をあらみ\r\n"),
                     std::nullopt},
        // ﾃｽ in code page 932 is C3 BD, which is also UTF-8 for ý: valid code page 932 stays.
        EncodingCase{"Cp932ThatIsAlsoUtf8", cp932("ﾃｽ\r\nﾃｽﾄ\r\n"), std::nullopt},
        EncodingCase{"Ascii", "t0\r\nt1\r\n", std::nullopt},
        // A broken line is a line, not another encoding.
        EncodingCase{"Cp932WithABadLine", cp932("あ\r\n") + "\x82\r\n", std::nullopt},
        EncodingCase{"Cp932WithANul", cp932("あ\r\n") + std::string("\x82\xA0\0\x82\xA2\r\n", 7),
                     std::nullopt},
        EncodingCase{"Utf8", std::string(kPoemLines), TextEncoding::Utf8},
        EncodingCase{"Utf8WithMark", "\xEF\xBB\xBF" + std::string(kPoemLines),
                     TextEncoding::Utf8WithMark},
        // Notepad's "UTF-8 (BOM 付き)" of a file that is otherwise plain ASCII.
        EncodingCase{"Utf8MarkOnAscii", "\xEF\xBB\xBFt0\r\n", TextEncoding::Utf8WithMark},
        EncodingCase{"Utf16LeWithMark", "\xFF\xFE" + utf16(kPoemLines16, true),
                     TextEncoding::Utf16Le},
        EncodingCase{"Utf16BeWithMark", "\xFE\xFF" + utf16(kPoemLines16, false),
                     TextEncoding::Utf16Be},
        EncodingCase{"Utf16LeWithoutMark", utf16(kPoemLines16, true), TextEncoding::Utf16Le},
        EncodingCase{"Utf16BeWithoutMark", utf16(kPoemLines16, false), TextEncoding::Utf16Be},
        EncodingCase{"Utf16LeOneAsciiLine", utf16(u"t0", true), TextEncoding::Utf16Le}),
    [](const auto& info) { return info.param.name; });

TEST(FrameFileReaderTest, KeepsTheLinesASequenceCanUseAndCountsTheRest) {
    testsupport::MemoryFileSource files;
    for (int line = 0; line < 1000; ++line) {
        files.files[kFile] += "t" + std::to_string(line) + "\r\n";
    }
    const IconvCp932Decoder decoder;
    const std::shared_ptr<const FrameLines> lines = FrameFileReader(files, decoder).read(kFile, 10);
    EXPECT_EQ(lines->size(), 1000u);
    // With 10 lines to keep, index 9 is the last one that can be read. Indexes 10 to 999 exist but
    // give no text, and 1000 is past the end and throws.
    EXPECT_EQ(lines->line(9), std::optional<std::wstring_view>(L"t9"));
    EXPECT_EQ(lines->line(10), std::nullopt) << "counted, not kept";
    EXPECT_THROW((void)lines->line(1000), std::out_of_range);
    // The kept bytes are the start of the file up to and including the line end of t9: ten lines
    // of 4 bytes, 40 bytes in all.
    EXPECT_EQ(lines->bytes(), files.files[kFile].substr(0, lines->bytes().size()));
    EXPECT_TRUE(lines->bytes().ends_with("t9\r\n"));
}

TEST(FrameFileReaderTest, ReadsAlikeWhereverThePiecesEnd) {
    const IconvCp932Decoder decoder;
    // The texts mix CR LF, lone CR and lone LF, and one ends in a CR, where only the end of the
    // file tells that no LF follows. The kana add characters of two bytes that a piece can cut in
    // half.
    for (const std::string& bytes :
         {std::string("a\r\nb\rc\nd\n\re\r\n\r\nf"), std::string("\r\n\r\n\r"),
          cp932("あ\r\nい\r\nう"), std::string("a\r")}) {
        const std::vector<std::string_view> expected = LineSplitter::split(bytes);
        // expected.size() + 1 asks for more lines than the file has, so nothing is left merely
        // counted.
        for (const std::size_t keep :
             {std::size_t(1), std::size_t(2), std::size_t(3), expected.size() + 1}) {
            for (std::size_t pieceBytes = 1; pieceBytes <= 4; ++pieceBytes) {
                SCOPED_TRACE("keep " + std::to_string(keep) + ", pieces of " +
                             std::to_string(pieceBytes));
                PiecewiseSource files;
                files.bytes = bytes;
                files.pieceBytes = pieceBytes;
                const FrameFileReader reader(files, decoder);
                const std::shared_ptr<const FrameLines> lines = reader.read(kFile, keep);
                ASSERT_EQ(lines->size(), expected.size());
                for (std::size_t index = 0; index < std::min(keep, expected.size()); ++index) {
                    EXPECT_EQ(lines->line(index), decoder.decode(expected[index]));
                }
                // Compares the pointers, not the text: the earlier object itself has to come back.
                EXPECT_EQ(reader.read(kFile, keep, lines), lines) << "the same file read again";
                // Changed at its end, read against the read before: as if read afresh.
                for (const std::string& changed :
                     {bytes.substr(0, bytes.size() - 1), bytes + "x"}) {
                    files.bytes = changed;
                    // lines is still the read of the unchanged file for both changes, not the
                    // result of the previous one.
                    const std::shared_ptr<const FrameLines> again = reader.read(kFile, keep, lines);
                    const std::vector<std::string_view> now = LineSplitter::split(changed);
                    ASSERT_EQ(again->size(), now.size()) << changed;
                    for (std::size_t index = 0; index < std::min(keep, now.size()); ++index) {
                        EXPECT_EQ(again->line(index), decoder.decode(now[index]));
                    }
                    EXPECT_EQ(again->keptLines(), std::min(keep, now.size()));
                }
            }
        }
    }
}

struct ChangeCase {
    const char* name;
    std::function<void(std::string&)> change;
    bool shared;  // the read before is used again
};

TEST(FrameFileReaderTest, SharesTheReadBeforeWhileTheKeptLinesAndTheCountStay) {
    // The file has 20 lines, t0 to t19, and 10 are kept. Changing t15 leaves both the kept bytes
    // and the count alone. Erasing the byte at t9 + 3 removes the LF of the last kept line, which
    // belongs to the kept bytes. Erasing from t5 leaves 5 lines, fewer than were asked for.
    const std::vector<ChangeCase> cases = {
        {"Unchanged", [](std::string&) {}, true},
        // Past the lines kept only the count matters.
        {"ALineNeverKept", [](std::string& bytes) { bytes.replace(bytes.find("t15"), 3, "u15"); },
         true},
        {"AKeptLine", [](std::string& bytes) { bytes.replace(bytes.find("t3"), 2, "u3"); }, false},
        {"TheLastKeptLineEnd", [](std::string& bytes) { bytes.erase(bytes.find("t9") + 3, 1); },
         false},
        {"ALineMore", [](std::string& bytes) { bytes += "t20\r\n"; }, false},
        {"ALineLess", [](std::string& bytes) { bytes.erase(bytes.find("t19")); }, false},
        {"Shorter", [](std::string& bytes) { bytes.erase(bytes.find("t5")); }, false},
    };
    const IconvCp932Decoder decoder;
    for (const ChangeCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        testsupport::MemoryFileSource files;
        // A reference into files, so the change made below is what the second read finds.
        std::string& bytes = files.files[kFile];
        for (int line = 0; line < 20; ++line) {
            bytes += "t" + std::to_string(line) + "\r\n";
        }
        const FrameFileReader reader(files, decoder);
        const std::shared_ptr<const FrameLines> before = reader.read(kFile, 10);
        testCase.change(bytes);
        const std::shared_ptr<const FrameLines> after = reader.read(kFile, 10, before);
        EXPECT_EQ(after == before, testCase.shared);
        // Checked whether or not the object is shared: sharing must not return outdated lines.
        const std::vector<std::string_view> lines = LineSplitter::split(bytes);
        ASSERT_EQ(after->size(), lines.size());
        for (std::size_t index = 0; index < std::min<std::size_t>(10, lines.size()); ++index) {
            EXPECT_EQ(after->line(index), decoder.decode(lines[index]));
        }
    }
}

}  // namespace
}  // namespace honokaze
