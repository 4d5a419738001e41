#include "FramePacing.h"

#include <stdexcept>

namespace honokaze {

void FramePacing::checkPhrases(const std::vector<std::u32string>& phrases) {
    if (phrases.size() != kPhraseCount) {
        throw std::invalid_argument("a poem has five phrases");
    }
    for (const std::u32string& phrase : phrases) {
        if (phrase.empty()) {
            throw std::invalid_argument("a phrase has at least one kana");
        }
    }
}

int FramePacing::kanaCount(const std::vector<std::u32string>& phrases) {
    std::size_t count = 0;
    for (const std::u32string& phrase : phrases) {
        count += phrase.size();
    }
    return static_cast<int>(count);
}

void FramePacing::spread(std::u32string_view text, int frames, std::vector<std::u32string>& out) {
    const long long kana = static_cast<long long>(text.size());
    for (long long index = 0; index < kana; ++index) {
        // Kana i gets floor((i+1)f/n) - floor(if/n) frames: they add up to f exactly.
        const long long share = (index + 1) * frames / kana - index * frames / kana;
        out.insert(out.end(), static_cast<std::size_t>(share),
                   std::u32string(1, text[static_cast<std::size_t>(index)]));
    }
}

}  // namespace honokaze
