#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/program/ProgramProcess.h"
#include "tests/reliability/ProcessMeter.h"

namespace honokaze::testsupport {

// The program as a process, driven the way a user drives it: buttons pressed and menu entries
// chosen by posting their commands to the main window, boxes typed into, the state read back
// from the controls. Every wait has a deadline only so that a hang ends the test.
class ProgramDriver {
public:
    // Starts the program file (copied into an installation) from the system folder.
    explicit ProgramDriver(const std::wstring& programFile);

    ProgramProcess& process() { return *process_; }
    const ProcessMeter& meter() const { return *meter_; }

    // The main window once it shows; nullptr if it did not.
    HWND mainWindow();
    HWND control(int id);

    void press(int buttonId);
    void choose(int menuId);
    void type(int boxId, const std::wstring& text);
    std::wstring text(int id);
    bool enabled(int id);
    // Moves the slider to its first value, 1, as the Home key or a click at its very left does.
    void sliderToFirst();

    // Polls until the condition holds; false when the deadline passed first.
    static bool waitFor(const std::function<bool()>& condition, DWORD milliseconds);
    // A visible top-level window of the program with this class.
    HWND findWindow(const wchar_t* className) const;
    HWND waitForWindow(const wchar_t* className, DWORD milliseconds);
    // Clicks a push button of another window of the program (a dialog).
    static void click(HWND window, int buttonId);

private:
    std::unique_ptr<ProgramProcess> process_;
    std::unique_ptr<ProcessMeter> meter_;
    HWND window_ = nullptr;
};

}  // namespace honokaze::testsupport
