/*
 * Runs a program as a separate process and watches it from outside, by its top-level windows and
 * its process handle. The window waits poll findWindow through waitUntil, which ties them to the
 * life of the process: once it has ended they give up early and return null. Destroying the object
 * ends a program that is still running.
 */
#include "tests/program/ProgramProcess.h"

#include <vector>

#include "tests/win32/support/TestEnvironment.h"

namespace honokaze::testsupport {

namespace {

struct Search {
    DWORD process;
    const wchar_t* className;
    bool visibleOnly;
    HWND found;
};

// Returning TRUE goes on to the next window and FALSE stops the enumeration, so the first match is
// kept. A null class name matches any window of the process.
BOOL CALLBACK matchWindow(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<Search*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != search.process || (search.visibleOnly && !IsWindowVisible(window))) {
        return TRUE;
    }
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (search.className == nullptr || std::wstring(name) == search.className) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

ProgramProcess::ProgramProcess(const std::wstring& programFile,
                               const std::wstring& workingDirectory, const std::wstring& arguments)
    : launch_(ProgramLaunch::start(programFile, workingDirectory, 10000, arguments)) {}

ProgramProcess::~ProgramProcess() {
    if (WaitForSingleObject(launch_.process.get(), 0) == WAIT_TIMEOUT) {
        TerminateProcess(launch_.process.get(), 99);
        WaitForSingleObject(launch_.process.get(), 5000);
    }
}

HWND ProgramProcess::findWindow(const wchar_t* className, bool visibleOnly) const {
    Search search{launch_.id, className, visibleOnly, nullptr};
    EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The condition is tested before the clock, so a limit of 0 still tests it once. The 10 ms wait on
// the process paces the polling and also notices its end.
bool ProgramProcess::waitUntil(const std::function<bool()>& condition, DWORD milliseconds) const {
    const ULONGLONG until = GetTickCount64() + milliseconds;
    while (!condition()) {
        if (GetTickCount64() >= until ||
            WaitForSingleObject(launch_.process.get(), 10) == WAIT_OBJECT_0) {
            return false;
        }
    }
    return true;
}

HWND ProgramProcess::waitForMainWindow(DWORD milliseconds) const {
    return waitForWindow(L"HonokazeMainWindow", milliseconds);
}

HWND ProgramProcess::waitForWindow(const wchar_t* className, DWORD milliseconds) const {
    HWND window = nullptr;
    waitUntil([&] { return (window = findWindow(className, true)) != nullptr; }, milliseconds);
    return window;
}

HWND ProgramProcess::waitForMessageBox(DWORD milliseconds) const {
    HWND box = nullptr;
    waitUntil([&] { return (box = findWindow(L"#32770", true)) != nullptr; }, milliseconds);
    return box;
}

// When the time runs out first, the result is STILL_ACTIVE (259), not an exit status of the
// program.
DWORD ProgramProcess::waitForExit(DWORD milliseconds) const {
    WaitForSingleObject(launch_.process.get(), milliseconds);
    DWORD status = STILL_ACTIVE;
    GetExitCodeProcess(launch_.process.get(), &status);
    return status;
}

bool ProgramProcess::anyVisibleWindow() const {
    return findWindow(nullptr, true) != nullptr;
}

std::wstring ProgramProcess::controlText(HWND control) {
    wchar_t text[1024] = {};
    // WM_GETTEXT reads a control of another process, which GetWindowTextW cannot. The timeout
    // keeps a hung program from blocking the caller; text is cut at 1023 characters.
    SendMessageTimeoutW(control, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        5000, nullptr);
    return text;
}

std::wstring ProgramProcess::messageText(HWND messageBox) {
    return controlText(GetDlgItem(messageBox, 0xFFFF));  // the message box's text control
}

std::wstring ProgramProcess::programUnderTest() {
    return TestEnvironment::path(L"HONOKAZE_PROGRAM");
}

}  // namespace honokaze::testsupport
