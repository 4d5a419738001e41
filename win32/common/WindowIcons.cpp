#include "win32/common/WindowIcons.h"

#include <utility>

#include "win32/common/Dpi.h"

namespace honokaze::win32 {

namespace {

unique_hicon loadIcon(HINSTANCE instance, int iconId, int metric, int dpi) {
    const int side = Dpi::systemMetric(metric, dpi);
    return unique_hicon(static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(iconId), IMAGE_ICON, side, side, LR_DEFAULTCOLOR)));
}

}  // namespace

void WindowIcons::show(HWND window, HINSTANCE instance, int iconId, int dpi) {
    // The icons shown so far are destroyed at the end, once the window holds the new ones. An
    // icon that did not load is sent as none: the window falls back to its class's.
    const unique_hicon oldBig = std::exchange(big_, loadIcon(instance, iconId, SM_CXICON, dpi));
    const unique_hicon oldSmall =
        std::exchange(small_, loadIcon(instance, iconId, SM_CXSMICON, dpi));
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_.get()));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_.get()));
}

}  // namespace honokaze::win32
