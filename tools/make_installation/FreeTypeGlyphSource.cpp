/*
 * Opens the first face of one font file and turns its characters into coverage maps, top row
 * first, with values scaled to 0 to 255. hasGlyph and render look characters up through the
 * Unicode map the constructor selects. render sets the face's size and fills its single glyph
 * slot, so although const it changes shared state: calls on one object must not overlap, and the
 * result is copied out of the slot before returning.
 */
#include "tools/make_installation/FreeTypeGlyphSource.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "tools/make_installation/InstallationError.h"
#include "tools/make_installation/MakerTexts.h"

namespace honokaze {

namespace {

FT_Library libraryOf(void* library) {
    return static_cast<FT_Library>(library);
}
FT_Face faceOf(void* face) {
    return static_cast<FT_Face>(face);
}

// Going through char8_t states that the bytes are UTF-8; plain char would be read in the
// platform's own narrow encoding.
std::filesystem::path pathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace

FreeTypeGlyphSource::FreeTypeGlyphSource(const std::string& fontFile) : fontFile_(fontFile) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        throw std::runtime_error("FreeType could not start");
    }
    FT_Face face = nullptr;
    std::error_code error;
    // With an error code exists does not throw, so a path that cannot be examined is also reported
    // as not found.
    if (!std::filesystem::exists(pathOf(fontFile), error)) {
        FT_Done_FreeType(library);
        throw InstallationError::in(fontFile, MakerTexts::fontNotFound());
    }
    if (FT_New_Face(library, fontFile.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(library);
        throw InstallationError::in(fontFile, MakerTexts::notAFont());
    }
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        throw InstallationError::in(fontFile, MakerTexts::noUnicodeMap());
    }
    // The destructor does not run for a constructor that throws, so each check above releases what
    // is open by then before it throws.
    library_ = library;
    face_ = face;
}

FontChoice FreeTypeGlyphSource::choice(const std::string& defaultFont) {
    // The default is captured by value because the returned function outlives this call. An empty
    // font takes the default, and only when that is empty too is there no font to open.
    return {"FILE", MakerTexts::fontFileHelp(defaultFont), [defaultFont](const std::string& font) {
                const std::string file = font.empty() ? defaultFont : font;
                if (file.empty()) {
                    throw InstallationError(MakerTexts::noFont());
                }
                return OpenedFont{std::make_unique<FreeTypeGlyphSource>(file), file};
            }};
}

FreeTypeGlyphSource::~FreeTypeGlyphSource() {
    // The face goes first: closing the library destroys its faces as well, and the face would then
    // be released twice.
    FT_Done_Face(faceOf(face_));
    FT_Done_FreeType(libraryOf(library_));
}

bool FreeTypeGlyphSource::hasGlyph(char32_t character) const {
    return FT_Get_Char_Index(faceOf(face_), static_cast<FT_ULong>(character)) != 0;
}

GlyphBitmap FreeTypeGlyphSource::render(char32_t character, int pixelSize) const {
    FT_Face face = faceOf(face_);
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(character));
    // Index 0 is the font's missing-glyph shape, refused here rather than drawn. The width of 0
    // tells FreeType to use the same size as the height.
    if (index == 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
        FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        throw InstallationError::in(fontFile_, MakerTexts::cannotRender(character));
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        throw InstallationError::in(fontFile_, MakerTexts::cannotRender(character));
    }
    GlyphBitmap glyph;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    // The advance comes in 64ths of a pixel; adding 32 rounds to the nearest, so 620 (9.69 pixels)
    // becomes 10.
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) *
                          static_cast<std::size_t>(glyph.rows));
    // With 256 greys levels is 255 and coverage is unchanged; with 5 greys it is 4, and a source
    // value of 2 becomes (510 + 2) / 4 = 128.
    const int levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
    for (int y = 0; y < glyph.rows; ++y) {
        // A negative pitch means the rows are stored bottom-up.
        const int row = bitmap.pitch >= 0 ? y : glyph.rows - 1 - y;
        // Rows are stepped by the pitch and not the width, as a row may be padded.
        const unsigned char* source =
            bitmap.buffer + static_cast<std::ptrdiff_t>(row) * std::abs(bitmap.pitch);
        for (int x = 0; x < glyph.width; ++x) {
            glyph.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(glyph.width) +
                           static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>((source[x] * 255 + levels / 2) / levels);
        }
    }
    return glyph;
}

}  // namespace honokaze
