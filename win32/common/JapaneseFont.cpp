/*
 * Finds out which Japanese faces are installed and builds fonts from a face name. Both queries ask
 * GDI for the Shift-JIS character set, one for a single name and one for all names, and their
 * callbacks hand results back through the LPARAM. The name chooseFace settles on is meant for
 * create, which has describe fill in the request; an empty name is valid there.
 */
#include "win32/common/JapaneseFont.h"

#include <algorithm>

#include "core/layout/Twips.h"

namespace honokaze::win32 {

namespace {

// Proportional Japanese Gothic faces, in the order in which they look closest to the preferred.
constexpr const wchar_t* kFallbackFaces[] = {
    L"MS PGothic",  L"MS UI Gothic", L"Meiryo UI",    L"Yu Gothic UI",     L"IPAPGothic",
    L"IPAexGothic", L"VL PGothic",   L"TakaoPGothic", L"Noto Sans CJK JP",
};

// GDI calls this only for a font that matches the query, so being called at all is the answer.
int CALLBACK noteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;  // one is enough
}

int CALLBACK noteFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM faces) {
    if (font->lfFaceName[0] != L'@') {
        reinterpret_cast<std::vector<std::wstring>*>(faces)->push_back(font->lfFaceName);
    }
    return 1;  // all of them
}

}  // namespace

std::vector<std::wstring> JapaneseFont::installedFaces() {
    LOGFONTW query{};
    // With the face name left empty, the enumeration covers every face that has this character
    // set.
    query.lfCharSet = SHIFTJIS_CHARSET;
    std::vector<std::wstring> faces;
    {
        WindowDc screen(nullptr);
        EnumFontFamiliesExW(screen.get(), &query, noteFace, reinterpret_cast<LPARAM>(&faces), 0);
    }
    const auto before = [](const std::wstring& a, const std::wstring& b) {
        // A failed comparison returns 0, which counts as not less.
        return CompareStringEx(LOCALE_NAME_USER_DEFAULT, 0, a.c_str(), static_cast<int>(a.size()),
                               b.c_str(), static_cast<int>(b.size()), nullptr, nullptr,
                               0) == CSTR_LESS_THAN;
    };
    std::sort(faces.begin(), faces.end(), before);
    // unique drops only neighbours that are equal, so the sort has to come first.
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
    return faces;
}

bool JapaneseFont::isInstalled(const std::wstring& face) {
    LOGFONTW query{};
    query.lfCharSet = SHIFTJIS_CHARSET;
    // LF_FACESIZE is 32 with the ending zero, so 31 characters is the longest name. A longer one,
    // if cut, could match a different face.
    if (face.size() >= LF_FACESIZE) {
        return false;
    }
    face.copy(query.lfFaceName, LF_FACESIZE - 1);  // the rest stays zero
    bool found = false;
    WindowDc screen(nullptr);
    EnumFontFamiliesExW(screen.get(), &query, noteFound, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

std::wstring JapaneseFont::chooseFace() {
    if (isInstalled(kPreferredFace)) {
        return kPreferredFace;
    }
    // Array order decides: with both Meiryo UI and IPAPGothic installed, Meiryo UI is taken.
    for (const wchar_t* face : kFallbackFaces) {
        if (isInstalled(face)) {
            return face;
        }
    }
    return {};
}

unique_hfont JapaneseFont::create(const std::wstring& face, int centipoints, int dpi, bool bold) {
    const LOGFONTW font = describe(face, centipoints, dpi, bold);
    return unique_hfont(CreateFontIndirectW(&font));
}

LOGFONTW JapaneseFont::describe(const std::wstring& face, int centipoints, int dpi, bool bold) {
    LOGFONTW font{};
    // A negative height asks for the characters' height without internal leading: 900 centipoints
    // at 96 dpi is 9 * 96 / 72 = 12 pixels, so -12.
    font.lfHeight = -Twips::pointsToPixels(centipoints, dpi);
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = SHIFTJIS_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfQuality = CLEARTYPE_QUALITY;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    // copy writes no ending zero; it comes from the structure's zero initialization.
    face.copy(font.lfFaceName, LF_FACESIZE - 1);  // cut to what the field holds, zero-ended
    return font;
}

}  // namespace honokaze::win32
