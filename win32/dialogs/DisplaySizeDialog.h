#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "core/layout/DisplayLayout.h"
#include "win32/common/UniqueHandles.h"
#include "win32/common/WindowBase.h"
#include "win32/common/WindowLifetime.h"

namespace honokaze::win32 {

// Form4, "画面表示の設定": chooses between the two layouts of the main window. Modal: the main
// window takes no input while it is open, but its timer goes on, so a reading plays on behind
// it. Created at each opening and discarded when it closes; it always opens on 800 x 600.
class DisplaySizeDialog : public WindowBase<DisplaySizeDialog> {
public:
    static constexpr const wchar_t* kClassName = L"HonokazeDisplaySize";
    enum ControlId : int { opt800Id = 301, opt1024Id, cmdOkId };

    using Apply = std::function<void(const DisplayLayout::Step&)>;

    // apply sets one value of the chosen layout on the main window; OK calls it for each. dpi
    // is the owner's resolution, which the dialog is made for. A failure in the dialog ends the
    // program through the lifetime.
    DisplaySizeDialog(HINSTANCE instance, HWND owner, int dpi, std::wstring fontFace,
                      WindowLifetime& lifetime, Apply apply);
    DisplaySizeDialog(const DisplaySizeDialog&) = delete;
    DisplaySizeDialog& operator=(const DisplaySizeDialog&) = delete;
    ~DisplaySizeDialog();

    // Shows the dialog and returns once it has closed, by OK or by its close box.
    void run();

private:
    friend class WindowBase<DisplaySizeDialog>;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void fail(const std::wstring& message) { lifetime_.fail(message); }
    bool onCreate();
    // Its monitor has another resolution now; suggested is its new outer rectangle.
    void onDpiChanged(int dpi, const RECT& suggested);
    void onOk();
    // Gives the owner its input back, then destroys the dialog, which ends run's loop.
    void close();
    HWND control(int id) const { return GetDlgItem(window_, id); }

    HINSTANCE instance_;
    HWND owner_;
    int dpi_;
    std::wstring fontFace_;
    WindowLifetime& lifetime_;
    Apply apply_;
    unique_hfont font_;
    bool ownerWasEnabled_ = false;  // run disabled it, and close enables it again
};

}  // namespace honokaze::win32
