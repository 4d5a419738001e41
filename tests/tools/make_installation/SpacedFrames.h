#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "native/Utf8.h"

namespace honokaze::testsupport {

// "あ い 間" -> {U"あ", U"い", U"間"}: expected frames written the way they read.
inline std::vector<std::u32string> frames(std::string_view spaced) {
    std::vector<std::u32string> result(1);
    const std::u32string text = Utf8::decode(spaced).value();
    for (const char32_t character : text) {
        if (character == U' ') {
            result.emplace_back();
        } else {
            result.back().push_back(character);
        }
    }
    return result;
}

}  // namespace honokaze::testsupport
