/*
 * Draws glyphs of an installed Windows font through GDI into plain coverage bitmaps. One memory
 * device context lives as long as the object, and select puts the font of the wanted size into it,
 * keeping the last one for reuse. hasGlyph and render share that context and may want different
 * sizes, so each calls select before asking GDI anything. choice wraps the class for the command
 * and picks a default face when none is named.
 */
#include "tools/make_installation/windows/GdiGlyphSource.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "native/Utf8.h"
#include "tools/make_installation/InstallationError.h"
#include "tools/make_installation/MakerTexts.h"

namespace honokaze::win32 {

namespace {

// The em size the presence of glyphs is asked at; any size answers the same.
constexpr int kLookupSize = 64;
// GGO_GRAY8_BITMAP gives 0 to 64.
constexpr int kGreyLevels = 64;

// Called for a face that matches; found carries the address of the caller's bool. Returning 0 ends
// the enumeration, as one match is enough.
int CALLBACK noteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// "游明朝 (Yu Mincho)" and so on: each face by both its names.
std::vector<std::string> defaultFaceNames() {
    std::vector<std::string> names;
    const auto& faces = GdiGlyphSource::kDefaultFaces;
    // The array holds names in pairs, so the step is two and index + 1 has to stay in range.
    for (std::size_t index = 0; index + 1 < std::size(faces); index += 2) {
        names.push_back(Utf8::ofWide(faces[index]) + " (" + Utf8::ofWide(faces[index + 1]) + ")");
    }
    return names;
}

std::string defaultFaceList() {
    std::string list;
    for (const std::string& name : defaultFaceNames()) {
        list += (list.empty() ? "" : ", ") + name;
    }
    return list;
}

}  // namespace

GdiGlyphSource::GdiGlyphSource(const std::wstring& face)
    : face_(face), name_(Utf8::ofWide(face)), dc_(::CreateCompatibleDC(nullptr)) {
    // Asked first because GDI does not fail on an unknown name but quietly substitutes another
    // face.
    if (!installed(face)) {
        throw InstallationError::in(name_, MakerTexts::fontNotFound());
    }
    if (!dc_) {
        throw InstallationError::in(name_, MakerTexts::notAFont());
    }
    // Makes a font at once, so that a failure shows here and not at the first glyph.
    select(kLookupSize);
}

GdiGlyphSource::~GdiGlyphSource() {
    // GDI does not delete a font that is still selected into a context, so the first object goes
    // back before the members are released.
    if (original_) {
        ::SelectObject(dc_.get(), original_);
    }
}

FontChoice GdiGlyphSource::choice() {
    return {"NAME", MakerTexts::fontFaceHelp(defaultFaceNames()), [](const std::string& font) {
                std::wstring face = Utf8::wideOf(font);
                for (const wchar_t* candidate : kDefaultFaces) {
                    // Once a face is set the test fails, so the first installed candidate wins. A
                    // name the user gave skips the search and is checked by the constructor.
                    if (face.empty() && installed(candidate)) {
                        face = candidate;
                    }
                }
                if (face.empty()) {
                    throw InstallationError::in(defaultFaceList(), MakerTexts::fontNotFound());
                }
                return OpenedFont{std::make_unique<GdiGlyphSource>(face), Utf8::ofWide(face)};
            }};
}

bool GdiGlyphSource::installed(const std::wstring& face) {
    // LF_FACESIZE counts the terminating zero, so a name of that length would not fit.
    if (face.empty() || face.size() >= LF_FACESIZE) {
        return false;
    }
    const unique_hdc dc(::CreateCompatibleDC(nullptr));
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // copy writes no terminator; the zeroed structure supplies it.
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    ::EnumFontFamiliesExW(dc.get(), &wanted, noteFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

void GdiGlyphSource::select(int pixelSize) const {
    if (font_ && fontSize_ == pixelSize) {
        return;
    }
    // A negative height asks for the em height, as FreeType's pixel size is.
    unique_hfont font(::CreateFontW(-pixelSize, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                    DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                                    ANTIALIASED_QUALITY, DEFAULT_PITCH, face_.c_str()));
    if (!font) {
        throw InstallationError::in(name_, MakerTexts::notAFont());
    }
    // The new font is selected before the assignment below deletes the old one, which by then is
    // no longer in use.
    const HGDIOBJ previous = ::SelectObject(dc_.get(), font.get());
    // Only the first call sees the object the context came with; later ones get a font of this
    // class back.
    if (!original_) {
        original_ = previous;
    }
    font_ = std::move(font);
    fontSize_ = pixelSize;
}

bool GdiGlyphSource::hasGlyph(char32_t character) const {
    // GetGlyphIndicesW takes single UTF-16 units, so a character that needs two is answered as
    // absent.
    if (character > 0xFFFF) {
        return false;
    }
    select(kLookupSize);
    const auto unit = static_cast<wchar_t>(character);
    // The flag in the call marks a missing glyph with this same value.
    WORD index = 0xFFFF;
    return ::GetGlyphIndicesW(dc_.get(), &unit, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) == 1 &&
           index != 0xFFFF;
}

GlyphBitmap GdiGlyphSource::render(char32_t character, int pixelSize) const {
    select(pixelSize);
    // Each entry is a fraction and then a whole part, so {0, 1} is 1.0 and the glyph is left
    // unscaled.
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS metrics{};
    const auto code = static_cast<UINT>(character);
    // With no buffer the call returns the size needed and fills the metrics; a second call fetches
    // the pixels.
    const DWORD size =
        ::GetGlyphOutlineW(dc_.get(), code, GGO_GRAY8_BITMAP, &metrics, 0, nullptr, &identity);
    if (size == GDI_ERROR) {
        throw InstallationError::in(name_, MakerTexts::cannotRender(character));
    }
    GlyphBitmap glyph;
    // Set before the size is looked at, so a glyph with no ink, such as a space, still has its
    // advance.
    glyph.left = metrics.gmptGlyphOrigin.x;
    glyph.top = metrics.gmptGlyphOrigin.y;
    glyph.advance = metrics.gmCellIncX;
    if (size == 0) {
        return glyph;  // a glyph with no ink
    }
    std::vector<BYTE> grey(size);
    if (::GetGlyphOutlineW(dc_.get(), code, GGO_GRAY8_BITMAP, &metrics, size, grey.data(),
                           &identity) == GDI_ERROR) {
        throw InstallationError::in(name_, MakerTexts::cannotRender(character));
    }
    glyph.width = static_cast<int>(metrics.gmBlackBoxX);
    glyph.rows = static_cast<int>(metrics.gmBlackBoxY);
    // GDI pads each row to a multiple of four bytes: a width of 5 has a pitch of 8. coverage has
    // no padding, so reading steps by pitch and writing by width.
    const std::size_t pitch = (static_cast<std::size_t>(glyph.width) + 3) & ~std::size_t{3};
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) *
                          static_cast<std::size_t>(glyph.rows));
    for (std::size_t y = 0; y < static_cast<std::size_t>(glyph.rows); ++y) {
        for (std::size_t x = 0; x < static_cast<std::size_t>(glyph.width); ++x) {
            const int level = grey[y * pitch + x];
            // Scales 0 to 64 up to 0 to 255 with rounding: 32 gives 8192 / 64 = 128, and 64 gives
            // 255.
            glyph.coverage[y * static_cast<std::size_t>(glyph.width) + x] =
                static_cast<std::uint8_t>((level * 255 + kGreyLevels / 2) / kGreyLevels);
        }
    }
    return glyph;
}

}  // namespace honokaze::win32
