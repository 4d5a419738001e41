/*
 * Button and menu commands are posted, so press, choose and click return before the program has
 * acted; callers see the effect by polling with waitFor. Text is sent instead, and type waits for
 * the box to take it. The main window is found on first use and kept, and the controls are looked
 * up in it by id.
 */
#include "tests/reliability/ProgramDriver.h"

#include "win32/app/ControlId.h"

namespace honokaze::testsupport {

namespace {

struct Search {
    DWORD process;
    const wchar_t* className;
    HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<Search*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (process == search.process && IsWindowVisible(window) &&
        std::wstring(name) == search.className) {
        // FALSE ends the enumeration, so the first match is the one kept.
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

std::wstring systemFolder() {
    wchar_t folder[MAX_PATH];
    GetSystemDirectoryW(folder, MAX_PATH);
    return folder;
}

}  // namespace

// The meter needs the id of a running process, so process_ must stay declared before meter_.
ProgramDriver::ProgramDriver(const std::wstring& programFile)
    : process_(std::make_unique<ProgramProcess>(programFile, systemFolder())),
      meter_(std::make_unique<ProcessMeter>(process_->id())) {}

HWND ProgramDriver::mainWindow() {
    if (window_ == nullptr) {
        // A failed wait leaves window_ null, so the next call waits again.
        window_ = process_->waitForMainWindow();
    }
    return window_;
}

HWND ProgramDriver::control(int id) {
    return GetDlgItem(mainWindow(), id);
}

void ProgramDriver::press(int buttonId) {
    PostMessageW(mainWindow(), WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(control(buttonId)));
}

void ProgramDriver::choose(int menuId) {
    PostMessageW(mainWindow(), WM_COMMAND, MAKEWPARAM(menuId, 0), 0);
}

void ProgramDriver::type(int boxId, const std::wstring& text) {
    // The system carries WM_SETTEXT's string into another process only when the message is sent,
    // not posted. The timeout keeps a hung program from blocking the test.
    SendMessageTimeoutW(control(boxId), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                        SMTO_ABORTIFHUNG, 5000, nullptr);
}

std::wstring ProgramDriver::text(int id) {
    return ProgramProcess::controlText(control(id));
}

bool ProgramDriver::enabled(int id) {
    return IsWindowEnabled(control(id)) != FALSE;
}

void ProgramDriver::sliderToFirst() {
    PostMessageW(mainWindow(), WM_HSCROLL, MAKEWPARAM(SB_LEFT, 0),
                 reinterpret_cast<LPARAM>(control(win32::HScroll1Id)));
}

bool ProgramDriver::waitFor(const std::function<bool()>& condition, DWORD milliseconds) {
    const ULONGLONG until = GetTickCount64() + milliseconds;
    // The condition is tested before the clock, so it runs at least once even with 0 milliseconds.
    while (!condition()) {
        if (GetTickCount64() >= until) {
            return false;
        }
        Sleep(2);
    }
    return true;
}

HWND ProgramDriver::findWindow(const wchar_t* className) const {
    Search search{process_->id(), className, nullptr};
    EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND ProgramDriver::waitForWindow(const wchar_t* className, DWORD milliseconds) {
    HWND found = nullptr;
    // Each try overwrites found, so after a timeout it holds nullptr.
    waitFor([&] { return (found = findWindow(className)) != nullptr; }, milliseconds);
    return found;
}

void ProgramDriver::click(HWND window, int buttonId) {
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, buttonId)));
}

}  // namespace honokaze::testsupport
