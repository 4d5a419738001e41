#pragma once

#include <windows.h>

namespace honokaze::win32 {

// The input method of a window: on Japanese Windows it is on in edit boxes, and the text being
// composed is not yet the box's text.
class InputMethod {
public:
    // Confirms the text being composed in the window, so that the window's text is what the
    // user sees; nothing when nothing is being composed.
    static void confirmComposition(HWND window);
};

}  // namespace honokaze::win32
