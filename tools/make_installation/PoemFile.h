#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/make_installation/Poem.h"
#include "tools/make_installation/Wording.h"

namespace honokaze {

// The poems file: comment lines start with '#', blank lines are skipped, and every other line
// is "key<TAB>phrase phrase phrase phrase phrase", the phrases in kana and separated by one
// space, ASCII or the full-width one (U+3000) a Japanese input method types. The keys are 001
// to 100 and test, each exactly once, in any order. The file may be saved as UTF-8 (with or
// without its mark), UTF-16 or code page 932 (PoemText).
class PoemFile {
public:
    static constexpr std::string_view kTestKey = "test";
    static constexpr std::size_t kPhraseCount = 5;
    // A file with more faults names these and says how many more there are.
    static constexpr std::size_t kMostFaults = 50;

    // Throws InstallationError naming fileName and, a line each, every fault with its line
    // (up to kMostFaults), then every poem that is missing.
    static PoemFile parse(std::string_view bytes, const std::string& fileName);

    // Whether a character may stand in a phrase: hiragana, katakana and the long-sound mark.
    static bool isKana(char32_t character);

    const std::string& fileName() const { return fileName_; }
    // card is 1 to 100.
    const Poem& card(int card) const;
    const Poem& test() const { return poems_.back(); }
    // Cards 1 to 100, then the test poem.
    const std::vector<Poem>& poems() const { return poems_; }

private:
    // One poem's line in UTF-8: its key and its phrases, or nothing without a key; what is
    // wrong with it goes into faults.
    static std::optional<Poem> parsePoem(std::string_view line, int lineNumber,
                                         std::vector<Wording>& faults);

    PoemFile(std::string fileName, std::vector<Poem> poems)
        : fileName_(std::move(fileName)), poems_(std::move(poems)) {}

    std::string fileName_;
    std::vector<Poem> poems_;
};

}  // namespace honokaze
