#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/win32/support/TestInstallation.h"
#include "win32/app/AppLifetime.h"
#include "win32/app/ControlId.h"
#include "win32/app/MainWindow.h"
#include "win32/dialogs/AboutBox.h"

namespace honokaze::win32 {

// The real main window on a test installation, driven with the messages that clicks, menu
// choices, keys and timer ticks send. A failure is recorded instead of ending the process.
class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override { install.writeWholeDeck(); }
    void TearDown() override { window.reset(); }

    // Creates the window and runs its Load; shows it when Load succeeded. The system may be
    // one that refuses some of what the window asks of it.
    bool open(MainWindow::System system = {}) {
        window = std::make_unique<MainWindow>(GetModuleHandleW(nullptr), install.folder(), lifetime,
                                              system);
        const bool created = window->create();
        if (created) {
            window->show(SW_SHOWNORMAL);
            pump();
        }
        return created;
    }

    // Runs the window's messages the way the program's loop does, those waiting and those
    // they bring, up to the timer's second tick: behind a tick that outlasts the interval the
    // next comes at once, so the queue need not run dry while a sequence plays.
    void pump() {
        int ticks = 0;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                continue;
            }
            if (!AboutBox::translateMessage(message) &&
                (!window || !window->translateMessage(message))) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            if (message.message == TimerATickMessage && ++ticks == 2) {
                break;
            }
        }
    }

    HWND control(int id) const { return window->control(id); }
    void click(int id) {
        SendMessageW(window->hwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(control(id)));
    }
    void choose(int menuId) { SendMessageW(window->hwnd(), WM_COMMAND, MAKEWPARAM(menuId, 0), 0); }
    void tick() { SendMessageW(window->hwnd(), WM_TIMER, TimerAId, 0); }
    // What the system sends a window whose monitor has another resolution now (moved to
    // another monitor, or the scale changed): the resolution and the outer rectangle it
    // suggests. Wine never sends it.
    void changeDpi(HWND target, int dpi, RECT suggested) {
        SendMessageW(target, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        pump();
    }
    // The window's outer rectangle moved a little, with a client area of that size and its
    // frame as it stands: what the system suggests at a change of resolution (Wine's frame
    // keeps the screen's measures).
    static RECT suggestedFor(HWND target, int clientWidth, int clientHeight) {
        RECT outer;
        RECT client;
        GetWindowRect(target, &outer);
        GetClientRect(target, &client);
        const int left = outer.left + 8;
        const int top = outer.top + 4;
        return {left, top, left + clientWidth + (outer.right - outer.left - client.right),
                top + clientHeight + (outer.bottom - outer.top - client.bottom)};
    }
    // A key pressed and let go as a person presses it, through the message loop: it goes to
    // the control that has the focus, else to the active window, else nowhere. Nothing
    // activates a window first, so a key after a dialog shows where the keyboard was left.
    void press(UINT key) {
        const HWND target = GetFocus() != nullptr ? GetFocus() : GetActiveWindow();
        if (target == nullptr) {
            ADD_FAILURE() << "the key went nowhere: no window is active";
            return;
        }
        PostMessageW(target, WM_KEYDOWN, key, 1);
        PostMessageW(target, WM_KEYUP, key, 0xC0000001);
        pump();
    }
    int ticksToEnd() {
        int ticks = 0;
        while (window->controller().state().phase != Phase::Ready && ticks < 1000) {
            tick();
            ++ticks;
        }
        return ticks;
    }
    std::wstring text(int id) const {
        wchar_t buffer[256] = {};
        GetWindowTextW(control(id), buffer, 256);
        return buffer;
    }
    bool menuEnabled(int id) const {
        const UINT state = GetMenuState(window->menu(), static_cast<UINT>(id), MF_BYCOMMAND);
        return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) == 0;
    }
    // The game commands' state in the order cmdStart mnuStart cmdNext mnuNext cmdShuffle
    // mnuShuffle cmdTest mnuReset, as 0 and 1.
    std::string commands() const {
        std::string row;
        row += IsWindowEnabled(control(cmdStartId)) ? '1' : '0';
        row += menuEnabled(mnuStartId) ? '1' : '0';
        row += IsWindowEnabled(control(cmdNextId)) ? '1' : '0';
        row += menuEnabled(mnuNextId) ? '1' : '0';
        row += IsWindowEnabled(control(cmdShuffleId)) ? '1' : '0';
        row += menuEnabled(mnuShuffleId) ? '1' : '0';
        row += IsWindowEnabled(control(cmdTestId)) ? '1' : '0';
        row += menuEnabled(mnuResetId) ? '1' : '0';
        return row;
    }
    std::wstring picture(const std::wstring& name) const {
        return install.pictureFolder() + L"\\" + name + L".bmp";
    }

    testsupport::TestInstallation install;
    bool ended = false;
    AppLifetime lifetime{
        [this] { ended = true; },
        [this](HWND, const std::wstring& message) { failures.push_back(message); }};
    std::vector<std::wstring> failures;
    std::unique_ptr<MainWindow> window;
};

}  // namespace honokaze::win32
