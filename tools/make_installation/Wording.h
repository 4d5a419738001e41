#pragma once

#include <string>

#include "tools/common/Language.h"

namespace honokaze {

// One text of make_installation in both languages it speaks, UTF-8.
struct Wording {
    std::string japanese;
    std::string english;

    const std::string& in(Language language) const {
        return language == Language::English ? english : japanese;
    }
};

}  // namespace honokaze
