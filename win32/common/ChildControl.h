#pragma once

#include <windows.h>

#include "core/layout/TwipsRect.h"

namespace honokaze::win32 {

// A child control placed in twips at the screen's resolution, with its font.
class ChildControl {
public:
    static HWND create(HWND parent, HINSTANCE instance, const wchar_t* className,
                       const wchar_t* text, DWORD style, DWORD exStyle, int id,
                       const TwipsRect& place, int dpi, HFONT font);
};

}  // namespace honokaze::win32
