#include "native/IconvCp932Decoder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace honokaze {
namespace {

TEST(IconvCp932DecoderTest, DecodesCodePage932AndRefusesWhatIsNotInIt) {
    struct Case {
        std::string bytes;
        std::optional<std::wstring> text;
    };
    const IconvCp932Decoder decoder;
    // In this order, so that each case also shows a refusal leaves no state behind.
    for (const Case& testCase : {
             Case{"", L""}, Case{"a b.bmp", L"a b.bmp"},
             Case{"\x82\xA0\x8A\xD4", L"\u3042\u9593"},  // あ間
             Case{"\x82", std::nullopt},                 // a lead byte and nothing after it
             Case{"\x5C\x7E", L"\\~"},                   // a backslash, as Windows reads it
             Case{"\x81\x7F", std::nullopt},             // no such trail byte
             Case{"\x87\x40\xED\x40", L"\u2460\u7E8A"},  // the Windows extensions ① and 纊
             Case{"\xB1\xB2", L"\uFF71\uFF72"},          // half-width katakana ｱｲ
         }) {
        SCOPED_TRACE(::testing::PrintToString(testCase.bytes));
        EXPECT_EQ(decoder.decode(testCase.bytes), testCase.text);
    }
}

}  // namespace
}  // namespace honokaze
