/*
 * Shows a message box while the thread's other windows are kept from taking input. They are
 * disabled before the box opens and enabled after it closes, and only then is the earlier active
 * window put back.
 */
#include "win32/common/ModalMessage.h"

#include <vector>

#include "core/app/Messages.h"

namespace honokaze::win32 {

namespace {

// The thread's other top-level windows that take input now: the box disables only its owner.
std::vector<HWND> disableOthers(HWND owner) {
    struct Search {
        HWND owner;
        std::vector<HWND> found;
    } search{owner, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM lParam) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(lParam);
            // Windows already disabled are not noted, so they stay disabled afterwards. The owner
            // is left to MessageBoxW.
            if (window != s.owner && IsWindowVisible(window) && IsWindowEnabled(window)) {
                s.found.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    for (const HWND window : search.found) {
        EnableWindow(window, FALSE);
    }
    return search.found;
}

}  // namespace

void ModalMessage::show(HWND owner, const std::wstring& text, UINT style) {
    // A minimized owner would hide the box it owns.
    if (owner == nullptr || !IsWindowVisible(owner) || IsIconic(owner)) {
        // Without an owner, MB_TASKMODAL itself disables the thread's top-level windows, so
        // disableOthers is not needed.
        MessageBoxW(nullptr, text.c_str(), Messages::kAppTitle,
                    style | MB_OK | MB_TASKMODAL | MB_SETFOREGROUND | MB_TOPMOST);
        return;
    }
    // Read before the box opens, because the box becomes the active window.
    const HWND active = GetActiveWindow();
    const std::vector<HWND> disabled = disableOthers(owner);
    MessageBoxW(owner, text.c_str(), Messages::kAppTitle, style | MB_OK | MB_APPLMODAL);
    for (const HWND window : disabled) {
        // The box's loop keeps dispatching messages, so a window may have been destroyed
        // meanwhile.
        if (IsWindow(window)) {
            EnableWindow(window, TRUE);
        }
    }
    if (active != nullptr && IsWindow(active) && GetActiveWindow() != active) {
        SetActiveWindow(active);
    }
}

}  // namespace honokaze::win32
