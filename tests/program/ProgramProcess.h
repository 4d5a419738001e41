#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "tests/support/ProgramLaunch.h"

namespace honokaze::testsupport {

// The program started as its own process, found and driven from outside the way a user or a
// screen reader reaches it: its top-level windows and child controls.
class ProgramProcess {
public:
    // Starts the program file with the given working directory, and the arguments when given
    // (as they stand on a command line).
    ProgramProcess(const std::wstring& programFile, const std::wstring& workingDirectory,
                   const std::wstring& arguments = {});
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;
    ~ProgramProcess();  // ends it if it still runs

    // The visible main window, once it shows; nullptr when it did not within the time.
    HWND waitForMainWindow(DWORD milliseconds = 20000) const;
    // A visible top-level window of the program with this class, once one shows.
    HWND waitForWindow(const wchar_t* className, DWORD milliseconds = 20000) const;
    // A message box of the program, once one shows.
    HWND waitForMessageBox(DWORD milliseconds = 20000) const;
    // Polls until the condition holds; false when the time passed or the process ended first.
    bool waitUntil(const std::function<bool()>& condition, DWORD milliseconds = 20000) const;
    // The exit status, or STILL_ACTIVE when the process has not ended within the time.
    DWORD waitForExit(DWORD milliseconds = 10000) const;
    bool anyVisibleWindow() const;
    DWORD id() const { return launch_.id; }

    static std::wstring messageText(HWND messageBox);
    static std::wstring controlText(HWND control);
    // The path of the program under test, from HONOKAZE_PROGRAM.
    static std::wstring programUnderTest();

private:
    HWND findWindow(const wchar_t* className, bool visibleOnly) const;

    ProgramLaunch launch_;
};

}  // namespace honokaze::testsupport
