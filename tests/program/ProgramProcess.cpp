#include "tests/program/ProgramProcess.h"

#include <stdexcept>
#include <vector>

namespace honokaze::testsupport {

namespace {

struct Search {
    DWORD process;
    const wchar_t* className;
    bool visibleOnly;
    HWND found;
};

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
                               const std::wstring& workingDirectory,
                               const std::wstring& arguments) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + programFile + L"\"";
    if (!arguments.empty()) {
        commandLine += L" " + arguments;
    }
    if (!CreateProcessW(programFile.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, workingDirectory.c_str(), &startup, &info_)) {
        throw std::runtime_error("cannot start the program");
    }
    WaitForInputIdle(info_.hProcess, 10000);
}

ProgramProcess::~ProgramProcess() {
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(info_.hProcess, 99);
        WaitForSingleObject(info_.hProcess, 5000);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

HWND ProgramProcess::findWindow(const wchar_t* className, bool visibleOnly) const {
    Search search{info_.dwProcessId, className, visibleOnly, nullptr};
    EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND ProgramProcess::waitForMainWindow(DWORD milliseconds) const {
    return waitForWindow(L"HonokazeMainWindow", milliseconds);
}

HWND ProgramProcess::waitForWindow(const wchar_t* className, DWORD milliseconds) const {
    const ULONGLONG until = GetTickCount64() + milliseconds;
    while (GetTickCount64() < until) {
        if (HWND window = findWindow(className, true)) {
            return window;
        }
        if (WaitForSingleObject(info_.hProcess, 50) == WAIT_OBJECT_0) {
            return nullptr;
        }
    }
    return nullptr;
}

HWND ProgramProcess::waitForMessageBox(DWORD milliseconds) const {
    const ULONGLONG until = GetTickCount64() + milliseconds;
    while (GetTickCount64() < until) {
        if (HWND box = findWindow(L"#32770", true)) {
            return box;
        }
        if (WaitForSingleObject(info_.hProcess, 50) == WAIT_OBJECT_0) {
            return nullptr;
        }
    }
    return nullptr;
}

DWORD ProgramProcess::waitForExit(DWORD milliseconds) const {
    WaitForSingleObject(info_.hProcess, milliseconds);
    DWORD status = STILL_ACTIVE;
    GetExitCodeProcess(info_.hProcess, &status);
    return status;
}

bool ProgramProcess::anyVisibleWindow() const {
    return findWindow(nullptr, true) != nullptr;
}

std::wstring ProgramProcess::controlText(HWND control) {
    wchar_t text[1024] = {};
    SendMessageTimeoutW(control, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        5000, nullptr);
    return text;
}

std::wstring ProgramProcess::messageText(HWND messageBox) {
    return controlText(GetDlgItem(messageBox, 0xFFFF));  // the message box's text control
}

std::wstring ProgramProcess::programUnderTest() {
    wchar_t value[1024] = {};
    if (GetEnvironmentVariableW(L"HONOKAZE_PROGRAM", value, 1024) == 0) {
        throw std::runtime_error("HONOKAZE_PROGRAM is not set");
    }
    std::wstring path = value;
    if (!path.empty() && path[0] == L'/') {  // a Unix path, as CTest passes it under Wine
        for (wchar_t& c : path) {
            if (c == L'/') {
                c = L'\\';
            }
        }
        path = L"Z:" + path;
    }
    return path;
}

}  // namespace honokaze::testsupport
