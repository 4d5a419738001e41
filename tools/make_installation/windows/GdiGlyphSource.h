#pragma once

#include <windows.h>

#include <string>

#include "tools/make_installation/FontChoice.h"
#include "tools/make_installation/GlyphSource.h"
#include "win32/common/UniqueHandles.h"

namespace honokaze::win32 {

// Glyphs of a font installed on Windows, by face name, drawn by GDI from the outlines with 65
// grey levels (GGO_GRAY8_BITMAP), as antialiased text is. Only the face's own glyphs count: no
// other font stands in for a character it lacks.
class GdiGlyphSource : public GlyphSource {
public:
    // Throws InstallationError naming the face when no installed font has that name.
    explicit GdiGlyphSource(const std::wstring& face);
    ~GdiGlyphSource() override;
    GdiGlyphSource(const GdiGlyphSource&) = delete;
    GdiGlyphSource& operator=(const GdiGlyphSource&) = delete;

    // --font as a face name; without it the first installed of defaultFaces.
    static FontChoice choice();
    // The Mincho faces tried in turn, each by its Japanese and its English name: Japanese
    // Windows has 游明朝 and ＭＳ 明朝, the IPA fonts are what others install.
    static constexpr const wchar_t* kDefaultFaces[] = {L"游明朝",    L"Yu Mincho", L"ＭＳ 明朝",
                                                       L"MS Mincho", L"IPAex明朝", L"IPAexMincho",
                                                       L"IPA明朝",   L"IPAMincho"};

    static bool installed(const std::wstring& face);

    bool hasGlyph(char32_t character) const override;
    // Throws InstallationError when GDI cannot draw the glyph.
    GlyphBitmap render(char32_t character, int pixelSize) const override;

private:
    // The face at a size, selected into the DC; the last one is kept for the next glyph.
    void select(int pixelSize) const;

    std::wstring face_;
    std::string name_;  // the face in UTF-8, for messages
    unique_hdc dc_;
    mutable unique_hfont font_;
    mutable int fontSize_ = 0;
    mutable HGDIOBJ original_ = nullptr;  // the DC's own font, selected back at the end
};

}  // namespace honokaze::win32
