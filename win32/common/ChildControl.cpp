/*
 * Creates a window's child controls and moves them later, turning a twips rectangle into pixels
 * the same way both times, so a layout can be applied again at another resolution by calling place
 * with the new dpi.
 */
#include "win32/common/ChildControl.h"

#include "core/layout/Twips.h"

namespace honokaze::win32 {

HWND ChildControl::create(HWND parent, HINSTANCE instance, const wchar_t* className,
                          const wchar_t* text, DWORD style, DWORD exStyle, int id,
                          const TwipsRect& place, int dpi, HFONT font) {
    // For a child window the menu parameter carries the control's id, which WM_COMMAND hands back
    // to the parent.
    const HWND control = CreateWindowExW(
        exStyle, className, text, WS_CHILD | WS_VISIBLE | style, Twips::toPixels(place.left, dpi),
        Twips::toPixels(place.top, dpi), Twips::toPixels(place.width, dpi),
        Twips::toPixels(place.height, dpi), parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (control != nullptr && font != nullptr) {
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    return control;
}

void ChildControl::place(HWND control, const TwipsRect& place, int dpi) {
    // Z-order, and with it tab order, is kept. The font is not touched, so a new resolution needs
    // a new one sent separately.
    SetWindowPos(control, nullptr, Twips::toPixels(place.left, dpi),
                 Twips::toPixels(place.top, dpi), Twips::toPixels(place.width, dpi),
                 Twips::toPixels(place.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace honokaze::win32
