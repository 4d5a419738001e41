#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/image/IndexedImage.h"
#include "tools/image/Palette.h"
#include "tools/make_installation/GlyphSource.h"
#include "tools/make_installation/PictureSize.h"

namespace honokaze {

// Draws the demo pictures: one kana large in the middle of plain paper, the plain paper rest
// picture, the whole poem on a card, the title picture and the end picture. Pixels are ink
// coverage, so the pictures are written with the paper-to-ink palette.
class PicturePainter {
public:
    static constexpr Rgb kPaper{0xF6, 0xEE, 0xDC};  // warm washi
    static constexpr Rgb kInk{0x24, 0x1E, 0x1A};    // sumi, a little brown
    static constexpr std::u32string_view kTitleText = U"\u307B\u306E\u304B\u305C";  // ほのかぜ
    // 百人一首　読み上げ
    static constexpr std::u32string_view kTitleSubtext =
        U"\u767E\u4EBA\u4E00\u9996\u3000\u8AAD\u307F\u4E0A\u3052";
    static constexpr std::u32string_view kEndText = U"\u304A\u3057\u307E\u3044";  // おしまい

    // A small kana is drawn at this share of the em of the others, besides what the font
    // makes it smaller.
    static constexpr int kSmallKanaPercent = 75;

    PicturePainter(const GlyphSource& glyphs, PictureSize size);

    // ぁ っ ゃ ゅ ょ ゎ and the rest, hiragana and katakana.
    static bool isSmallKana(char32_t character);

    static Palette palette() { return Palette::gradient(kPaper, kInk); }
    // Every character the title and end pictures draw, to check the font for them first.
    static std::u32string fixedText();

    IndexedImage kana(char32_t character) const;
    IndexedImage rest() const;
    // The five phrases one a line in a ruled frame, the lower verse indented and set apart.
    IndexedImage poem(const std::vector<std::u32string>& phrases) const;
    IndexedImage title() const;
    IndexedImage end() const;

private:
    struct Line;

    Line layOut(std::u32string_view text, int pixelSize) const;
    // Draws the lines one under the other, each centred across, the block centred down.
    void drawBlock(IndexedImage& image, const Line* lines, std::size_t count, int gap) const;
    static void drawGlyph(IndexedImage& image, const GlyphBitmap& glyph, int penX, int baseline);
    // Draws a line with its pen starting at penX on baseline.
    static void drawLine(IndexedImage& image, const Line& line, int penX, int baseline);
    void drawBorder(IndexedImage& image) const;

    const GlyphSource& glyphs_;
    PictureSize size_;
};

}  // namespace honokaze
