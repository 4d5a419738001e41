#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/make_installation/Poem.h"

namespace honokaze {

// The poems file: comment lines start with '#', blank lines are skipped, and every other line
// is "key<TAB>phrase phrase phrase phrase phrase" in UTF-8, the phrases in kana and separated
// by one ASCII space. The keys are 001 to 100 and test, each exactly once, in any order.
class PoemFile {
public:
    static constexpr std::string_view kTestKey = "test";
    static constexpr int kPhraseCount = 5;

    // Throws InstallationError naming fileName and the line of the first fault.
    static PoemFile parse(std::string_view text, const std::string& fileName);

    // Whether a character may stand in a phrase: hiragana, katakana and the long-sound mark.
    static bool isKana(char32_t character);

    const std::string& fileName() const { return fileName_; }
    // card is 1 to 100.
    const Poem& card(int card) const;
    const Poem& test() const { return poems_.back(); }
    // Cards 1 to 100, then the test poem.
    const std::vector<Poem>& poems() const { return poems_; }

private:
    // One poem's line: its key, and the five phrases of kana; throws InstallationError naming
    // the file and the line when it is not such a line.
    static Poem parsePoem(std::string_view line, int lineNumber, const std::string& fileName);

    PoemFile(std::string fileName, std::vector<Poem> poems)
        : fileName_(std::move(fileName)), poems_(std::move(poems)) {}

    std::string fileName_;
    std::vector<Poem> poems_;
};

}  // namespace honokaze
