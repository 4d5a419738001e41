#include "tools/make_installation/PoemFile.h"

#include <algorithm>

#include <cstddef>
#include <optional>
#include <stdexcept>

#include "core/playback/CardTable.h"
#include "native/Utf8.h"
#include "tools/make_installation/InstallationError.h"
#include "tools/make_installation/MakerTexts.h"

namespace honokaze {

namespace {

constexpr std::size_t kPoemCount = CardTable::kLastCard - CardTable::kFirstCard + 2;
constexpr std::size_t kTestSlot = kPoemCount - 1;

// The slot of a key in the poems list: cards first, the test poem last.
std::optional<std::size_t> slotOf(std::string_view key) {
    if (key == PoemFile::kTestKey) {
        return kTestSlot;
    }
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
    if (number < CardTable::kFirstCard || number > CardTable::kLastCard) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(number - CardTable::kFirstCard);
}

std::string keyOfSlot(std::size_t slot) {
    if (slot == kTestSlot) {
        return std::string(PoemFile::kTestKey);
    }
    std::string digits = std::to_string(slot + CardTable::kFirstCard);
    return std::string(3 - digits.size(), '0') + digits;
}

std::vector<std::u32string> splitPhrases(std::u32string_view text) {
    std::vector<std::u32string> phrases(1);
    for (const char32_t character : text) {
        if (character == U' ') {
            phrases.emplace_back();
        } else {
            phrases.back().push_back(character);
        }
    }
    return phrases;
}

}  // namespace

bool PoemFile::isKana(char32_t character) {
    return (character >= 0x3041 && character <= 0x3096) ||  // hiragana
           (character >= 0x309D && character <= 0x309F) ||  // hiragana iteration marks
           (character >= 0x30A1 && character <= 0x30FA) ||  // katakana
           (character >= 0x30FC && character <= 0x30FF);    // long sound, katakana marks
}

const Poem& PoemFile::card(int card) const {
    if (card < CardTable::kFirstCard || card > CardTable::kLastCard) {
        throw std::out_of_range("no such card");
    }
    return poems_[static_cast<std::size_t>(card - CardTable::kFirstCard)];
}

PoemFile PoemFile::parse(std::string_view text, const std::string& fileName) {
    std::vector<std::optional<Poem>> slots(kPoemCount);
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (lineNumber == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") {
            line.remove_prefix(3);  // a byte order mark some editors write
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        Poem poem = parsePoem(line, lineNumber, fileName);
        const std::size_t slot = *slotOf(poem.key);
        if (slots[slot]) {
            throw InstallationError::at(fileName, lineNumber,
                                        MakerTexts::poemAgain(poem.key, slots[slot]->line));
        }
        slots[slot] = std::move(poem);
    }

    std::vector<Poem> poems;
    poems.reserve(kPoemCount);
    for (std::size_t slot = 0; slot < kPoemCount; ++slot) {
        if (!slots[slot]) {
            throw InstallationError::in(fileName, MakerTexts::poemMissing(keyOfSlot(slot)));
        }
        poems.push_back(std::move(*slots[slot]));
    }
    return PoemFile(fileName, std::move(poems));
}

Poem PoemFile::parsePoem(std::string_view line, int lineNumber, const std::string& fileName) {
    const auto fault = [&](const Wording& wording) {
        return InstallationError::at(fileName, lineNumber, wording);
    };
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
        throw fault(MakerTexts::noKeyAndPhrases());
    }
    const std::string key(line.substr(0, tab));
    if (!slotOf(key)) {
        throw fault(MakerTexts::unknownKey(key));
    }
    const std::optional<std::u32string> body = Utf8::decode(line.substr(tab + 1));
    if (!body) {
        throw fault(MakerTexts::notUtf8());
    }
    std::vector<std::u32string> phrases = splitPhrases(*body);
    if (phrases.size() != kPhraseCount) {
        throw fault(MakerTexts::phraseCount(key, phrases.size()));
    }
    for (std::size_t index = 0; index < phrases.size(); ++index) {
        if (phrases[index].empty()) {
            throw fault(MakerTexts::emptyPhrase(key, index + 1));
        }
        for (const char32_t character : phrases[index]) {
            if (!isKana(character)) {
                throw fault(MakerTexts::notKana(key, character));
            }
        }
    }
    return Poem{key, lineNumber, std::move(phrases)};
}

}  // namespace honokaze
