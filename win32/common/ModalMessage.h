#pragma once

#include <windows.h>

#include <string>

namespace honokaze::win32 {

// A message box (the program's title, OK only) modal to the whole program. Owned by a window
// on screen, so that Windows keeps it above that window and gives it no taskbar button of its
// own; the owner is disabled by the box, the program's other windows (an About box) here, while
// it is open, and the timer's ticks go on in its loop. When it closes, Windows activates the
// owner; the window that was active before is activated again. Without an owner on screen (a
// failure at start-up, or the window minimized) it stands alone, task-modal, in front of every
// window.
class ModalMessage {
public:
    // style: the icon and MB_SETFOREGROUND, as wanted; the modality is this class's.
    static void show(HWND owner, const std::wstring& text, UINT style);
};

}  // namespace honokaze::win32
