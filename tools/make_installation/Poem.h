#pragma once

#include <string>
#include <vector>

namespace honokaze {

// One poem of the poems file: its key ("001" to "100", or "test"), the line it stands on, and
// its phrases as read aloud, one kana per character.
struct Poem {
    std::string key;
    int line = 0;
    std::vector<std::u32string> phrases;
};

}  // namespace honokaze
