#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/program/ProgramProcess.h"
#include "tests/win32/support/TestInstallation.h"

namespace honokaze::testsupport {

// The folder an organiser unzips, in a fresh temporary folder: the program with a whole deck
// beside it, and in tools\ the window, the checker and the demo's poems.
class OrganiserPackage {
public:
    OrganiserPackage();

    const std::wstring& folder() const { return installation_.folder(); }
    std::wstring tools() const { return folder() + L"\\tools"; }
    std::wstring window() const { return tools() + L"\\make_cards.exe"; }
    std::wstring checker() const { return tools() + L"\\check_installation.exe"; }
    std::wstring poems() const { return tools() + L"\\poems.txt"; }
    TestInstallation& installation() { return installation_; }

private:
    TestInstallation installation_;
};

// The organiser's window as its own process, driven the way a user drives it: buttons pressed
// by posting their commands, boxes typed into, the state read back from the controls, the
// report read out of its list. Every wait has a deadline only so that a hang ends the test.
class OrganiserDriver {
public:
    static constexpr DWORD kDeadline = 60000;

    // argument: what was dropped on the program, as Explorer passes it (quoted).
    explicit OrganiserDriver(const std::wstring& program, const std::wstring& argument = {});

    HWND window();
    HWND control(int id);
    void press(int id);
    void type(int id, const std::wstring& text);
    std::wstring text(int id);
    bool enabled(int id);
    bool checked(int id);
    int progress();
    // The control that has the keyboard, as the window's thread tells it; nullptr when none.
    HWND focus();
    // The report's rows: file, problem, where used.
    std::vector<std::array<std::wstring, 3>> reportRows();
    // The text of a message box of the window, once one shows; it is closed with its first
    // button. Empty when none showed.
    std::wstring answerMessage(int button = IDOK);
    ProgramProcess& process() { return *process_; }

    // Waits until a make or a check is over: 作成 is back (or a message shows), and the handler
    // that put it back has returned, so that all it shows is there.
    bool waitUntilDone();

    static bool waitFor(const std::function<bool()>& condition, DWORD milliseconds = kDeadline);

private:
    std::unique_ptr<ProgramProcess> process_;
    HWND window_ = nullptr;
};

}  // namespace honokaze::testsupport
