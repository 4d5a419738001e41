#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/data/TextDecoder.h"

namespace honokaze::fuzz {

// Code page 932 decoded by its byte rules alone, without a table, so that the fuzzer does not
// depend on a library's idea of the code page:
//   single bytes 00-80, A0-DF and FD-FF, as Windows maps them (A1-DF half-width katakana);
//   lead bytes 81-9F and E0-FC, each followed by a trail byte 40-7E or 80-FC.
// Pairs of the user-defined area (F040-F9FC) decode to U+E000-U+E757 as in Windows; every other
// pair decodes to a stand-in above U+FFFF (kPairBase + the pair), since only a table knows it.
class HandCp932Decoder final : public TextDecoder {
public:
    static_assert(sizeof(wchar_t) >= 4, "the stand-ins lie above U+FFFF");
    static constexpr wchar_t kPairBase = 0x100000;

    std::optional<std::wstring> decode(std::string_view bytes) const override;

    static bool isLeadByte(unsigned char byte);
    static bool isTrailByte(unsigned char byte);
    // True for a character this decoder stands in for: its real value is only in a table.
    static bool isStandIn(wchar_t c) { return c >= kPairBase; }
};

}  // namespace honokaze::fuzz
