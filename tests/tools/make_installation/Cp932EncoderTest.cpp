/*
 * Checks the CP932 converter against literal bytes, then the frame file writer that is built on
 * it. Text goes in as UTF-32 and is compared byte by byte, so a wrong code or line end shows. Both
 * answer a character that has no CP932 code with an empty optional instead of a substitute.
 */
#include "tools/make_installation/Cp932Encoder.h"

#include <gtest/gtest.h>

#include <string>

#include "native/Utf8.h"
#include "tools/make_installation/FrameFileWriter.h"

namespace honokaze {
namespace {

struct Encoding {
    std::u32string text;
    std::string bytes;
};

TEST(Cp932EncoderTest, EncodesThePictureNamesOfTheInstallation) {
    const Cp932Encoder encoder;
    for (const Encoding& expected : {
             Encoding{U"\u3042", "\x82\xA0"},                // あ
             Encoding{U"\u3083", "\x82\xE1"},                // ゃ, small
             Encoding{U"\u3063", "\x82\xC1"},                // っ, small
             Encoding{U"\u3093", "\x82\xF1"},                // ん
             Encoding{U"\u9593", "\x8A\xD4"},                // 間, the rest picture
             Encoding{U"\u984C", "\x91\xE8"},                // 題, the title picture
             Encoding{U"\uFF19", "\x82\x58"},                // ９, the end picture
             Encoding{U"\u30F4\u30FC", "\x83\x94\x81\x5B"},  // ヴー
             Encoding{U"A9", "A9"},
             Encoding{U"", ""},
         }) {
        // encode() returns an optional, so a refusal compares unequal to the bytes and fails here.
        // The empty text must give an empty string, which is not a refusal.
        EXPECT_EQ(encoder.encode(expected.text), expected.bytes) << Utf8::encode(expected.text);
    }
}

TEST(Cp932EncoderTest, RefusesCharactersOutsideTheCodePage) {
    const Cp932Encoder encoder;
    // The hiragana U+3094 is refused although its katakana counterpart U+30F4 encodes above.
    for (const char32_t character : {U'\u3094', U'\u3095', U'\u30F7', U'\u00E9', U'\U0001F600'}) {
        EXPECT_FALSE(encoder.canEncode(character)) << static_cast<unsigned>(character);
        EXPECT_FALSE(encoder.encode(std::u32string(U"\u3042") + character).has_value());
    }
    // A refusal leaves the converter as it was.
    EXPECT_EQ(encoder.encode(U"\u3042"), "\x82\xA0");
}

TEST(FrameFileWriterTest, WritesEachNameOnACrLfLine) {
    const Cp932Encoder encoder;
    const FrameFileWriter writer(encoder);
    EXPECT_EQ(writer.bytes({U"\u3042", U"\u9593", U"\u3093", U"\u3093"}),
              "\x82\xA0\r\n\x8A\xD4\r\n\x82\xF1\r\n\x82\xF1\r\n");
    EXPECT_EQ(writer.bytes({}), "");
    // One name that cannot be encoded refuses the whole list, although its neighbours could be
    // written.
    EXPECT_FALSE(writer.bytes({U"\u3042", U"\u3094", U"\u3093"}).has_value());
}

}  // namespace
}  // namespace honokaze
