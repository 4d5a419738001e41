/*
 * Paints small kana and their full-size partners and checks that the small ones come out written
 * small. Each kana goes through the painter and is then encoded as an RLE8 bitmap with the
 * painter's palette; writtenSmall compares the two results. The same pairs run at the default
 * size, a wide one and a tall one, so the layout is also tried where width and height differ
 * strongly.
 */
#include "tools/make_installation/PicturePainter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "native/Utf8.h"
#include "tests/tools/make_installation/InkBox.h"
#include "tools/image/BmpWriter.h"
#include "tools/make_installation/FreeTypeGlyphSource.h"

namespace honokaze {
namespace {

using testsupport::writtenSmall;

TEST(PicturePainterTest, SmallKanaAreDrawnSmallInTheLowerLeftAsHorizontalTextSetsThem) {
    const FreeTypeGlyphSource font(HONOKAZE_FONT_FILE);
    const auto picture = [&](const PicturePainter& painter, char32_t kana) {
        return BmpWriter::write(painter.kana(kana), PicturePainter::palette(), BmpEncoding::Rle8);
    };
    // The pictures of the large layout, and a wide and a tall one.
    for (const PictureSize size : {PictureSize{}, PictureSize{1200, 400}, PictureSize{300, 500}}) {
        const PicturePainter painter(font, size);
        // In each pair the small kana is the code point just before its full one, as U+3087 before
        // U+3088.
        for (const auto& [small, full] : {std::pair{U'\u3087', U'\u3088'},     // ょ よ
                                          std::pair{U'\u3083', U'\u3084'},     // ゃ や
                                          std::pair{U'\u3085', U'\u3086'},     // ゅ ゆ
                                          std::pair{U'\u3063', U'\u3064'},     // っ つ
                                          std::pair{U'\u3041', U'\u3042'},     // ぁ あ
                                          std::pair{U'\u308E', U'\u308F'},     // ゎ わ
                                          std::pair{U'\u30E7', U'\u30E8'},     // ョ ヨ
                                          std::pair{U'\u30C3', U'\u30C4'},     // ッ ツ
                                          std::pair{U'\u30A1', U'\u30A2'}}) {  // ァ ア
            SCOPED_TRACE(Utf8::encode(small) + " at " + std::to_string(size.width) + " x " +
                         std::to_string(size.height));
            // Asked both ways, since a check that took every kana for small would pass the first
            // line alone.
            EXPECT_TRUE(PicturePainter::isSmallKana(small));
            EXPECT_FALSE(PicturePainter::isSmallKana(full));
            EXPECT_TRUE(writtenSmall(picture(painter, small), picture(painter, full)));
        }
    }
}

}  // namespace
}  // namespace honokaze
