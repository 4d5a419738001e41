#pragma once

#include <windows.h>

#include "core/layout/TwipsRect.h"

namespace honokaze::win32 {

// A child control placed in twips at its window's resolution, with its font. Left, top, width
// and height are each rounded to the nearest pixel on their own (Twips::toPixels), so a
// control's size is the same wherever a layout puts it.
class ChildControl {
public:
    static HWND create(HWND parent, HINSTANCE instance, const wchar_t* className,
                       const wchar_t* text, DWORD style, DWORD exStyle, int id,
                       const TwipsRect& place, int dpi, HFONT font);
    // Moves and sizes the control to the place at that resolution.
    static void place(HWND control, const TwipsRect& place, int dpi);
};

}  // namespace honokaze::win32
