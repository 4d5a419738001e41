#pragma once

#include <windows.h>

namespace honokaze::win32 {

// The resolution a window is shown at and the system's measures for it. The program is aware of
// each monitor's resolution where the system is (Windows 10 1607 and later); the functions that
// tell it are looked up in user32 at run time, so that the program still starts where they are
// missing, and there everything is at the screen's one resolution, as the system then shows it.
class Dpi {
public:
    // The resolution new windows are sized for before they know their monitor.
    static int ofSystem();
    // The resolution of the monitor the window is on.
    static int ofWindow(HWND window);

    // The outer rectangle of a window whose client area is `client`, frame, title and menu bar
    // measured at that resolution.
    static RECT outerRect(const RECT& client, DWORD style, bool menu, DWORD exStyle, int dpi);
    // GetSystemMetrics at that resolution.
    static int systemMetric(int index, int dpi);
    // The fonts of message boxes and captions at that resolution.
    static NONCLIENTMETRICSW nonClientMetrics(int dpi);
};

}  // namespace honokaze::win32
