#pragma once

#include <string>

#include "tools/make_installation/FontChoice.h"
#include "tools/make_installation/GlyphSource.h"

namespace honokaze {

// Glyphs of a TrueType/OpenType font file, rendered by FreeType with 256 grey levels. The
// font's embedded bitmaps are not used, so every size is drawn from the outlines alike.
class FreeTypeGlyphSource : public GlyphSource {
public:
    // Throws InstallationError naming the file when FreeType cannot open it.
    explicit FreeTypeGlyphSource(const std::string& fontFile);
    // --font as a font file; defaultFont is taken without it.
    static FontChoice choice(const std::string& defaultFont);
    ~FreeTypeGlyphSource() override;
    FreeTypeGlyphSource(const FreeTypeGlyphSource&) = delete;
    FreeTypeGlyphSource& operator=(const FreeTypeGlyphSource&) = delete;

    bool hasGlyph(char32_t character) const override;
    // Throws InstallationError when FreeType fails on the glyph.
    GlyphBitmap render(char32_t character, int pixelSize) const override;

private:
    std::string fontFile_;
    void* library_ = nullptr;  // FT_Library and FT_Face, kept out of the header
    void* face_ = nullptr;
};

}  // namespace honokaze
