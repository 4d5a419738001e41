#include "tools/make_installation/PicturePainter.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace honokaze {

// Glyphs placed along a baseline at y = 0 and the box their ink covers.
struct PicturePainter::Line {
    struct Placed {
        GlyphBitmap glyph;
        int x = 0;  // top-left corner of the glyph's bitmap
        int y = 0;
    };

    std::vector<Placed> glyphs;
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;

    bool hasInk() const { return left < right && top < bottom; }
    int width() const { return hasInk() ? right - left : 0; }
    int height() const { return hasInk() ? bottom - top : 0; }
};

PicturePainter::PicturePainter(const GlyphSource& glyphs, PictureSize size)
    : glyphs_(glyphs), size_(size) {}

std::u32string PicturePainter::fixedText() {
    return std::u32string(kTitleText) + std::u32string(kTitleSubtext) + std::u32string(kEndText);
}

PicturePainter::Line PicturePainter::layOut(std::u32string_view text, int pixelSize) const {
    Line line;
    int pen = 0;
    for (const char32_t character : text) {
        Line::Placed placed{glyphs_.render(character, pixelSize), 0, 0};
        placed.x = pen + placed.glyph.left;
        placed.y = -placed.glyph.top;
        pen += placed.glyph.advance;
        if (placed.glyph.width > 0 && placed.glyph.rows > 0) {
            line.left = std::min(line.left, placed.x);
            line.top = std::min(line.top, placed.y);
            line.right = std::max(line.right, placed.x + placed.glyph.width);
            line.bottom = std::max(line.bottom, placed.y + placed.glyph.rows);
        }
        line.glyphs.push_back(std::move(placed));
    }
    return line;
}

void PicturePainter::drawBlock(IndexedImage& image, const Line* lines, std::size_t count,
                               int gap) const {
    int blockHeight = 0;
    for (std::size_t index = 0; index < count; ++index) {
        blockHeight += lines[index].height() + (index > 0 ? gap : 0);
    }
    int inkTop = (size_.height - blockHeight) / 2;
    for (std::size_t index = 0; index < count; ++index) {
        const Line& line = lines[index];
        if (!line.hasInk()) {
            continue;
        }
        // Shift the line so that its ink box lands centred across and at inkTop.
        drawLine(image, line, (size_.width - line.width()) / 2 - line.left, inkTop - line.top);
        inkTop += line.height() + gap;
    }
}

void PicturePainter::drawLine(IndexedImage& image, const Line& line, int penX, int baseline) {
    for (const Line::Placed& placed : line.glyphs) {
        for (int y = 0; y < placed.glyph.rows; ++y) {
            for (int x = 0; x < placed.glyph.width; ++x) {
                image.darken(placed.x + penX + x, placed.y + baseline + y, placed.glyph.at(x, y));
            }
        }
    }
}

void PicturePainter::drawBorder(IndexedImage& image) const {
    // A ruled frame like the edge of a printed card: a firm outer rule, a hairline inside it.
    const int shorter = std::min(size_.width, size_.height);
    const int inset = shorter / 20;
    const int rule = std::max(2, shorter / 200);
    const auto frame = [&](int margin, int thickness, std::uint8_t ink) {
        const int left = margin;
        const int top = margin;
        const int right = size_.width - margin;
        const int bottom = size_.height - margin;
        image.fillRect(left, top, right, top + thickness, ink);
        image.fillRect(left, bottom - thickness, right, bottom, ink);
        image.fillRect(left, top, left + thickness, bottom, ink);
        image.fillRect(right - thickness, top, right, bottom, ink);
    };
    frame(inset, rule, 200);
    frame(inset + 3 * rule, 1, 130);
}

bool PicturePainter::isSmallKana(char32_t character) {
    // ぁぃぅぇぉ っ ゃゅょ ゎ ゕゖ and the katakana forms ァィゥェォ ッ ャュョ ヮ ヵヶ.
    static constexpr std::u32string_view kSmall =
        U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
        U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6";
    return kSmall.find(character) != std::u32string_view::npos;
}

IndexedImage PicturePainter::kana(char32_t character) const {
    IndexedImage image(size_.width, size_.height);
    const int pixelSize = std::max(1, std::min(size_.width, size_.height) * 3 / 4);
    // The glyph's em square is centred, not its ink. Japanese fonts put the baseline 12% of the
    // em above the bottom of the square.
    const int baseline = size_.height / 2 + pixelSize * 38 / 100;
    if (!isSmallKana(character)) {
        const GlyphBitmap glyph = glyphs_.render(character, pixelSize);
        drawGlyph(image, glyph, (size_.width - glyph.advance) / 2, baseline);
        return image;
    }
    // A small kana as horizontal Japanese text sets it (the whole-poem picture runs left to
    // right; vertical text would put it to the upper right): smaller still than the font draws
    // it, on the same baseline and from the left edge of the full cell, so that it sits in the
    // lower left and ちょう never reads as ちよう.
    const int smallSize = std::max(1, pixelSize * kSmallKanaPercent / 100);
    const GlyphBitmap glyph = glyphs_.render(character, smallSize);
    drawGlyph(image, glyph, (size_.width - pixelSize) / 2, baseline);
    return image;
}

void PicturePainter::drawGlyph(IndexedImage& image, const GlyphBitmap& glyph, int penX,
                               int baseline) {
    for (int y = 0; y < glyph.rows; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            image.darken(penX + glyph.left + x, baseline - glyph.top + y, glyph.at(x, y));
        }
    }
}

IndexedImage PicturePainter::rest() const {
    return IndexedImage(size_.width, size_.height);
}

IndexedImage PicturePainter::poem(const std::vector<std::u32string>& phrases) const {
    IndexedImage image(size_.width, size_.height);
    drawBorder(image);
    // In kana widths (em): the lower verse indented by two, lines 1.5 apart, half a line more
    // between the verses; the block as large as the inside of the frame allows.
    constexpr int kIndent = 2;
    constexpr std::size_t kUpperPhrases = 3;
    int widest = 1;
    for (std::size_t phrase = 0; phrase < phrases.size(); ++phrase) {
        const int indent = phrase < kUpperPhrases ? 0 : kIndent;
        widest = std::max(widest, static_cast<int>(phrases[phrase].size()) + indent);
    }
    const int lineCount = static_cast<int>(phrases.size());
    const int halfLines = 3 * (lineCount - 1) + 1 + 2;  // pitches, the verse gap, the last line
    const int margin = std::min(size_.width, size_.height) / 10;
    const int em = std::max(1, std::min((size_.width - 2 * margin) / widest,
                                        (size_.height - 2 * margin) * 2 / halfLines));
    const int left = (size_.width - widest * em) / 2;
    const int top = (size_.height - halfLines * em / 2) / 2;
    for (std::size_t phrase = 0; phrase < phrases.size(); ++phrase) {
        const bool lower = phrase >= kUpperPhrases;
        const int halfLinesAbove = 3 * static_cast<int>(phrase) + (lower ? 1 : 0);
        // Japanese fonts put the baseline 12% of the em above the bottom of the square.
        const int baseline = top + halfLinesAbove * em / 2 + em * 88 / 100;
        drawLine(image, layOut(phrases[phrase], em), left + (lower ? kIndent * em : 0), baseline);
    }
    return image;
}

IndexedImage PicturePainter::title() const {
    IndexedImage image(size_.width, size_.height);
    drawBorder(image);
    // The name as wide as 4/5 of the picture allows, the subtitle about a third of its size.
    const int nameSize = std::max(
        1,
        std::min(size_.width * 4 / 5 / static_cast<int>(kTitleText.size()), size_.height * 3 / 10));
    const int subSize = std::max(1, nameSize * 9 / 25);
    const Line lines[] = {layOut(kTitleText, nameSize), layOut(kTitleSubtext, subSize)};
    drawBlock(image, lines, 2, nameSize * 2 / 5);
    return image;
}

IndexedImage PicturePainter::end() const {
    IndexedImage image(size_.width, size_.height);
    drawBorder(image);
    const int pixelSize = std::max(
        1,
        std::min(size_.width * 7 / 10 / static_cast<int>(kEndText.size()), size_.height * 3 / 10));
    const Line line = layOut(kEndText, pixelSize);
    drawBlock(image, &line, 1, 0);
    return image;
}

}  // namespace honokaze
