#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/GameController.h"
#include "core/app/MainView.h"
#include "core/app/SystemClock.h"
#include "core/layout/AppliedLayout.h"
#include "core/layout/DisplayLayout.h"
#include "win32/app/MainControls.h"
#include "win32/app/WindowTimer.h"
#include "win32/common/UniqueHandles.h"
#include "win32/common/WindowBase.h"
#include "win32/common/WindowIcons.h"
#include "win32/common/WindowLifetime.h"
#include "win32/data/Cp932Decoder.h"
#include "win32/data/DibPicture.h"
#include "win32/data/Win32FileSource.h"

namespace honokaze::win32 {

// Form1, the program's main window: the picture area on the left, the column of controls on
// the right, the menu bar, the timer. It is the view of the game logic: the logic's handlers
// run here. A failure anywhere in its window procedure ends the program through the
// lifetime's failure message; after it no handler of the logic runs.
class MainWindow final : public MainView, public WindowBase<MainWindow> {
public:
    static constexpr const wchar_t* kClassName = L"HonokazeMainWindow";

    // What the window asks of the system for its menu and its shortcut keys; tests replace it.
    struct System {
        HMENU(WINAPI* createMenu)() = CreateMenu;
        HMENU(WINAPI* createPopupMenu)() = CreatePopupMenu;
        BOOL(WINAPI* appendMenu)(HMENU menu, UINT flags, UINT_PTR id, LPCWSTR item) = AppendMenuW;
        HACCEL(WINAPI* createAcceleratorTable)(LPACCEL keys, int count) = CreateAcceleratorTableW;
    };

    MainWindow(HINSTANCE instance, std::wstring programFolder, WindowLifetime& lifetime);
    MainWindow(HINSTANCE instance, std::wstring programFolder, WindowLifetime& lifetime,
               System system);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;
    ~MainWindow() override;

    // Creates the window and its controls and runs Load. Returns false when either failed (the
    // failure went to the lifetime), in which case the window has never been shown.
    bool create();
    void show(int showCommand);

    // Sets one value of a layout: the outer size, the picture area's size or a control's left
    // edge. Nothing else moves.
    void applyLayoutStep(const DisplayLayout::Step& step);

    // The message loop's hook for the window's keys: F1, F2, F12, Tab and Enter.
    bool translateMessage(MSG& message);

    HWND control(int id) const { return GetDlgItem(window_, id); }
    HMENU menu() const { return menu_; }
    const GameController& controller() const { return *controller_; }
    const WindowTimer& timer() const { return *timer_; }
    const std::wstring& fontFace() const { return fontFace_; }
    int dpi() const { return dpi_; }
    // The path of the picture shown last, for tests and diagnostics.
    const std::wstring& picturePath() const { return picturePath_; }

    // MainView
    void enable(Command command, bool enabled) override;
    std::wstring text(TextBox box) const override;
    void setText(TextBox box, const std::wstring& text) override;
    int sliderValue() const override;
    void setSliderValue(int value) override;
    void setTimerEnabled(bool enabled) override;
    void setTimerInterval(std::uint32_t milliseconds) override;
    void showPicture(const std::wstring& path) override;
    void showMessage(const std::wstring& text) override;

private:
    friend class WindowBase<MainWindow>;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void afterNcDestroy(HWND gone) { lifetime_.closed(gone); }

    bool onCreate();
    // Every control's font at the window's resolution, by control id.
    std::map<int, unique_hfont> createFonts() const;
    // The font of its size, or one just small enough for the text it must show whole.
    unique_hfont fontFor(const MainControls::Control& row) const;
    void setFont(const MainControls::Control& row, HWND created) const;
    void createControls();
    unique_hmenu buildMenu() const;
    void createAccelerators();

    void onCommand(int id, int code);
    void onMenuCommand(const MainControls::MenuEntry& entry, bool fromAccelerator);
    void showDefaultButton();
    // A request of the slider; thumbPosition is the 16-bit place of SB_THUMBPOSITION.
    void onHScroll(int request, int thumbPosition);
    // fromTimer: the tick the timer posted, which it must hear has been handled.
    void onTick(bool fromTimer);
    void onPaint();
    void onDrawPicture(const DRAWITEMSTRUCT& item);
    void onGetMinMaxInfo(MINMAXINFO& limits) const;
    // The window's monitor has another resolution now; suggested is its new outer rectangle.
    void onDpiChanged(int dpi, const RECT& suggested);
    // True when it gave the keyboard back to the control that had it.
    bool onActivate(bool active);

    // Runs one handler of the logic, unless the program is failing; false when it failed or
    // did not run.
    template <typename Handler>
    bool guarded(Handler&& handler);
    // Stops the timer and ends the program with the failure message.
    void fail(const std::wstring& message);

    void moveFocusOnFrom(const MainControls::Control& row);
    bool menuEntryEnabled(int id) const;
    // The button Enter presses: the focused push button, otherwise Next.
    int defaultButton() const;
    int px(int twips) const;

    HINSTANCE instance_;
    std::wstring programFolder_;
    WindowLifetime& lifetime_;
    System system_;

    Win32FileSource files_;
    Cp932Decoder decoder_;
    SystemClock clock_;
    std::unique_ptr<GameController> controller_;

    HMENU menu_ = nullptr;  // owned by the window, destroyed with it
    unique_haccel accelerators_;
    std::unique_ptr<WindowTimer> timer_;
    int dpi_ = 96;          // of the window's monitor
    AppliedLayout layout_;  // what the layouts have set, in twips, for placing at any resolution
    std::wstring fontFace_;
    std::map<int, unique_hfont> fonts_;  // by control id, at dpi_
    WindowIcons icons_;  // at dpi_ once it has changed; until then the class's, at the system's
    std::optional<DibPicture> picture_;
    DibPicture sparePicture_;     // the one shown before picture_, whose memory the next one takes
    HWND pictureArea_ = nullptr;  // Image1, kept: a lookup by ID asks the window manager each tick
    // Image1's own DC (its class has CS_OWNDC), got at its first picture and kept: getting a
    // common DC every tick cost more under Wine than painting what changed.
    std::optional<WindowDc> pictureDc_;
    std::wstring picturePath_;
    HWND focusBeforeDeactivation_ = nullptr;
};

}  // namespace honokaze::win32
