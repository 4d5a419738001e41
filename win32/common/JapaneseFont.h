#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "win32/common/UniqueHandles.h"

namespace honokaze::win32 {

// The main window's fonts: "ＭＳ Ｐゴシック" in the Shift-JIS character set, or where that face
// is not installed a proportional Japanese Gothic face that is.
class JapaneseFont {
public:
    static constexpr const wchar_t* kPreferredFace = L"ＭＳ Ｐゴシック";

    // The face to ask for: the preferred one, else the first installed fallback, else empty
    // (the font mapper then picks a Japanese face by character set and pitch).
    static std::wstring chooseFace();
    static bool isInstalled(const std::wstring& face);
    // Every installed face with the Shift-JIS character set, once each, sorted as the user's
    // language sorts, without the faces for vertical text ("@ＭＳ 明朝").
    static std::vector<std::wstring> installedFaces();

    // centipoints: the size in hundredths of a point.
    static unique_hfont create(const std::wstring& face, int centipoints, int dpi, bool bold);
    // What create asks the font mapper for.
    static LOGFONTW describe(const std::wstring& face, int centipoints, int dpi, bool bold);
};

}  // namespace honokaze::win32
