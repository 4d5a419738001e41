/*
 * Checks conversion between UTF-8, code points and wide text, and the refusal of malformed bytes.
 */
#include "native/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace honokaze {
namespace {

TEST(Utf8Test, DecodesAndEncodesBackEveryLength) {
    // At least one character of each length: a takes 1 byte, é 2, あ and 間 3 each and the last 4,
    // 13 in all.
    const std::u32string text = U"a\u00E9\u3042\u9593\U0001F600";
    const std::string bytes = "a\xC3\xA9\xE3\x81\x82\xE9\x96\x93\xF0\x9F\x98\x80";
    EXPECT_EQ(Utf8::decode(bytes), text);
    EXPECT_EQ(Utf8::encode(text), bytes);
}

TEST(Utf8Test, RefusesMalformedBytes) {
    for (const char* bytes : {
             "\x80",              // continuation without a lead
             "\xE3\x81",          // cut short
             "\xE3\x41\x82",      // lead followed by a non-continuation
             "\xC0\xAF",          // overlong '/'
             "\xED\xA0\x80",      // a surrogate
             "\xF4\x90\x80\x80",  // past U+10FFFF
             "\xFF",
         }) {
        // PrintToString keeps the broken bytes readable in a failure message.
        EXPECT_FALSE(Utf8::decode(bytes).has_value()) << testing::PrintToString(bytes);
    }
}

TEST(Utf8Test, WideNamesBecomeCodePoints) {
    EXPECT_EQ(Utf8::fromWide(L"\u984C.bmp"), U"\u984C.bmp");
    EXPECT_EQ(Utf8::codePoint(U'\u3042'), "U+3042");
    EXPECT_EQ(Utf8::codePoint(U'\U0001F600'), "U+1F600");
}

}  // namespace
}  // namespace honokaze
