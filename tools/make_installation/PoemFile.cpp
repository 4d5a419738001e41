/*
 * Turns the bytes of a poems file into a complete list of poems, or throws one error made from the
 * faults gathered. PoemText supplies the lines, parsePoem reads one line into a key and phrases,
 * and slotOf turns the key into a fixed place, so the order in the file does not matter. Faults
 * collect in a list while parsing goes on, so one run can show several. A PoemFile is built only
 * when that list stays empty, and card() and test() index by position on the strength of it.
 */
#include "tools/make_installation/PoemFile.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/playback/CardTable.h"
#include "native/Utf8.h"
#include "tools/make_installation/InstallationError.h"
#include "tools/make_installation/MakerTexts.h"
#include "tools/make_installation/PoemText.h"

namespace honokaze {

namespace {

// The cards and one more slot for the test poem: with cards 1 to 100 this is 100 - 1 + 2 = 101,
// and the test poem has slot 100.
constexpr std::size_t kPoemCount = CardTable::kLastCard - CardTable::kFirstCard + 2;
constexpr std::size_t kTestSlot = kPoemCount - 1;

// The slot of a key in the poems list: cards first, the test poem last.
std::optional<std::size_t> slotOf(std::string_view key) {
    // Compared first, because this key has four characters and would fail the length check below.
    if (key == PoemFile::kTestKey) {
        return kTestSlot;
    }
    // Exactly three characters give each card one spelling: "007" is card 7 in slot 6, while "7"
    // and "0007" are refused. It also keeps number at 999 or less.
    if (key.size() != 3) {
        return std::nullopt;
    }
    int number = 0;
    for (const char digit : key) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        number = number * 10 + (digit - '0');
    }
    // "000" and "101" are well-formed digits but no cards, and end here.
    if (number < CardTable::kFirstCard || number > CardTable::kLastCard) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(number - CardTable::kFirstCard);
}

// The inverse of slotOf, used to name missing poems: slot 6 becomes "7", then "007". The padding
// count is unsigned, so a card number must not have more than three digits.
std::string keyOfSlot(std::size_t slot) {
    if (slot == kTestSlot) {
        return std::string(PoemFile::kTestKey);
    }
    std::string digits = std::to_string(slot + CardTable::kFirstCard);
    return std::string(3 - digits.size(), '0') + digits;
}

// What a Japanese input method types as a space, taken as the ASCII one.
constexpr char32_t kIdeographicSpace = U'\u3000';

bool isSpace(char32_t character) {
    return character == U' ' || character == kIdeographicSpace;
}

// "file:line: fault", in both languages.
Wording placed(const std::string& fileName, int lineNumber, const Wording& fault) {
    const InstallationError error = lineNumber > 0
                                        ? InstallationError::at(fileName, lineNumber, fault)
                                        : InstallationError::in(fileName, fault);
    return {error.message(Language::Japanese), error.message(Language::English)};
}

// Every fault of the file, the first kMostFaults of them line by line, as one error.
InstallationError allOf(const std::vector<Wording>& faults, const std::string& fileName) {
    Wording all;
    const std::size_t shown = std::min(faults.size(), PoemFile::kMostFaults);
    for (std::size_t index = 0; index < shown; ++index) {
        all.japanese += (index == 0 ? "" : "\n") + faults[index].japanese;
        all.english += (index == 0 ? "" : "\n") + faults[index].english;
    }
    // With 53 faults the message has 50 fault lines and then one that counts the other 3.
    if (faults.size() > shown) {
        const Wording more = placed(fileName, 0, MakerTexts::moreFaults(faults.size() - shown));
        all.japanese += "\n" + more.japanese;
        all.english += "\n" + more.english;
    }
    return InstallationError(all);
}

}  // namespace

// The ranges leave out U+3099 to U+309C, the separate voicing marks, and U+30FB, the middle dot. A
// voiced kana therefore has to be one composed character; a base kana followed by a combining mark
// is reported.
bool PoemFile::isKana(char32_t character) {
    return (character >= 0x3041 && character <= 0x3096) ||  // hiragana
           (character >= 0x309D && character <= 0x309F) ||  // hiragana iteration marks
           (character >= 0x30A1 && character <= 0x30FA) ||  // katakana
           (character >= 0x30FC && character <= 0x30FF);    // long sound, katakana marks
}

const Poem& PoemFile::card(int card) const {
    // Checked before the cast, as card 0 would become a huge index. Card 100 is index 99, so the
    // test poem at index 100 cannot be reached by a card number.
    if (card < CardTable::kFirstCard || card > CardTable::kLastCard) {
        throw std::out_of_range("no such card");
    }
    return poems_[static_cast<std::size_t>(card - CardTable::kFirstCard)];
}

PoemFile PoemFile::parse(std::string_view bytes, const std::string& fileName) {
    bool cp932 = false;
    const std::vector<PoemText::Line> lines = PoemText::lines(bytes, fileName, cp932);
    std::vector<std::optional<Poem>> slots(kPoemCount);
    std::vector<Wording> faults;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        // Blank and comment lines are counted too, so the number agrees with what an editor shows.
        const int lineNumber = static_cast<int>(index) + 1;
        const PoemText::Line& line = lines[index];
        // This comes before the look at readable, so a comment that does not decode is no fault. A
        // line of spaces alone is not empty and goes on to parsePoem.
        if (line.text.empty() || line.text.front() == '#') {
            continue;
        }
        std::vector<Wording> found;
        std::optional<Poem> poem;
        if (line.readable) {
            poem = parsePoem(line.text, lineNumber, found);
        } else {
            found.push_back(cp932 ? MakerTexts::notCp932() : MakerTexts::notUtf8());
        }
        if (poem) {
            // parsePoem returns a poem only after slotOf has accepted its key, so the result can
            // be dereferenced. A poem with faulty phrases also takes its slot, and so is not
            // reported as missing as well.
            std::optional<Poem>& slot = slots[*slotOf(poem->key)];
            if (slot) {
                // The first poem keeps the slot; the repeat is dropped and reported with the line
                // of the first.
                found.push_back(MakerTexts::poemAgain(poem->key, slot->line));
            } else {
                slot = std::move(poem);
            }
        }
        for (const Wording& fault : found) {
            faults.push_back(placed(fileName, lineNumber, fault));
        }
    }

    std::vector<std::string> missing;
    for (std::size_t slot = 0; slot < kPoemCount; ++slot) {
        if (!slots[slot]) {
            missing.push_back(keyOfSlot(slot));
        }
    }
    if (!missing.empty()) {
        faults.push_back(placed(fileName, 0, MakerTexts::poemsMissing(missing)));
    }
    // Past this point each slot holds a poem, which the dereference in the loop below needs.
    if (!faults.empty()) {
        throw allOf(faults, fileName);
    }
    std::vector<Poem> poems;
    poems.reserve(kPoemCount);
    for (std::optional<Poem>& slot : slots) {
        poems.push_back(std::move(*slot));
    }
    return PoemFile(fileName, std::move(poems));
}

std::optional<Poem> PoemFile::parsePoem(std::string_view line, int lineNumber,
                                        std::vector<Wording>& faults) {
    // Only the first tab separates. A later one stays in the phrases and is reported as a
    // character that is not kana.
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
        faults.push_back(MakerTexts::noKeyAndPhrases());
        return std::nullopt;
    }
    const std::string key(line.substr(0, tab));
    // Without a known key there is no slot to fill, so reading stops; the faults found further
    // down let it go on.
    if (!slotOf(key)) {
        faults.push_back(MakerTexts::unknownKey(key));
        return std::nullopt;
    }
    // The line was read as UTF-8 or converted to it.
    const std::u32string body = *Utf8::decode(line.substr(tab + 1));
    std::vector<std::u32string> phrases;
    bool doubled = false;
    std::u32string notKana;
    for (std::size_t at = 0; at < body.size(); ++at) {
        const char32_t character = body[at];
        if (isSpace(character)) {
            if (at == 0) {
                faults.push_back(MakerTexts::leadingSpace(key));
            } else if (at + 1 == body.size()) {
                // The end is tested before body[at + 1] is read, which keeps that index in range.
                faults.push_back(MakerTexts::trailingSpace(key));
            } else if (isSpace(body[at + 1]) && !doubled) {
                // One report a line is enough. phrases.size() is the number of phrases begun
                // before the gap, 1 for a gap after the first.
                doubled = true;
                faults.push_back(MakerTexts::doubledSpace(key, phrases.size()));
            }
            continue;
        }
        // A phrase starts at a character with nothing or a space before it, so repeated spaces
        // make no empty phrases and back() below has an element.
        if (at == 0 || isSpace(body[at - 1])) {
            phrases.emplace_back();
        }
        phrases.back().push_back(character);
        // Each wrong character is reported once a line, yet stays in its phrase so that the phrase
        // count below is not upset.
        if (!isKana(character) && notKana.find(character) == std::u32string::npos) {
            notKana.push_back(character);
            faults.push_back(MakerTexts::notKana(key, character));
        }
    }
    if (phrases.size() != kPhraseCount) {
        faults.push_back(MakerTexts::phraseCount(key, phrases.size()));
    }
    return Poem{key, lineNumber, std::move(phrases)};
}

}  // namespace honokaze
