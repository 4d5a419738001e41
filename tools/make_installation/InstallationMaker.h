#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "tools/make_installation/Cp932Encoder.h"
#include "tools/make_installation/FramePacing.h"
#include "tools/make_installation/GlyphSource.h"
#include "tools/make_installation/MakeProgress.h"
#include "tools/make_installation/PictureSize.h"
#include "tools/make_installation/PoemFile.h"

namespace honokaze {

class PicturePainter;

// Makes the demo installation in memory: a frame file per card and for the test, and a
// picture for every name they list plus the title and end pictures. Nothing is written until
// every poem has passed, so a fault leaves an earlier installation as it was.
class InstallationMaker {
public:
    // Relative path ("fuda/001.fuda", "50/あ.bmp"; UTF-8, '/' between parts) to file bytes.
    using Files = std::map<std::string, std::string>;

    // What the frames that hold the last sound show: that kana, or a picture of the whole
    // poem, so that the players see which poem was read once its reading has ended.
    enum class HeldEnd { LastKana, WholePoem };
    // What the demo shows, so that the plain command makes the demo.
    static constexpr HeldEnd kDefaultHeldEnd = HeldEnd::WholePoem;

    // fontName is what messages call the glyph source: its file or its face name. The pacing is
    // kept by reference; without one the poems are paced as the demo is (FramePacer's rules).
    InstallationMaker(const GlyphSource& glyphs, std::string fontName, const Cp932Encoder& encoder,
                      PictureSize size, const FramePacing& pacing = defaultPacing(),
                      HeldEnd heldEnd = kDefaultHeldEnd);

    static const FramePacing& defaultPacing();

    // Throws InstallationError naming the poems file and line, or the font, of the first fault,
    // and MakeCancelled when progress asks for it between two cards. Card by card: a card's
    // frame file, the pictures of the kana it is the first to use and its whole-poem picture.
    Files make(const PoemFile& poems, MakeProgress& progress = MakeProgress::none()) const;

    // Where the files of a card and of the test go, and a picture's path from its name.
    static std::string cardPath(int card);
    static std::string testPath();
    static std::string picturePath(std::u32string_view name);
    // The names the title and end pictures are looked up by: 題 and ９.
    static std::u32string titleName();
    static std::u32string endName();
    // The name of the whole-poem picture of the poem with this key: 歌 and the key (歌001).
    static std::u32string wholePoemName(std::string_view key);

private:
    void checkCharacters(const PoemFile& poems) const;
    // card is 0 for the test.
    std::string frameFile(const PoemFile& poems, const Poem& poem, int frameTotal, int card) const;
    // The pictures of the poem that no poem before it needed.
    void drawPictures(const PicturePainter& painter, const Poem& poem, std::set<char32_t>& drawn,
                      Files& files) const;

    const GlyphSource& glyphs_;
    std::string fontName_;
    const Cp932Encoder& encoder_;
    PictureSize size_;
    const FramePacing& pacing_;
    HeldEnd heldEnd_;
};

}  // namespace honokaze
