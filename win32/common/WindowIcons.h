#pragma once

#include <windows.h>

#include "win32/common/UniqueHandles.h"

namespace honokaze::win32 {

// A window's own title-bar and taskbar icons, at the sizes of a resolution other than the
// system's: the class's icons are loaded at the system's sizes, which the system would stretch
// on a monitor of another scale.
class WindowIcons {
public:
    // Loads the icon resource iconId at the large and small icon sizes of dpi and gives them to
    // the window; the ones it had before are destroyed once it no longer shows them.
    void show(HWND window, HINSTANCE instance, int iconId, int dpi);

private:
    unique_hicon big_;
    unique_hicon small_;
};

}  // namespace honokaze::win32
