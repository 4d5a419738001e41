#pragma once

#include <windows.h>

#include <string>

namespace honokaze::win32 {

// The whole program: the main window on the installation beside the program file, and the
// message loop. Returns the exit status.
class Application {
public:
    static int run(HINSTANCE instance, int showCommand);

    // Shows a failure message, owned by owner where it is on screen, and ends the process with
    // a non-zero status.
    [[noreturn]] static void exitOnFailure(HWND owner, const std::wstring& message);
};

}  // namespace honokaze::win32
