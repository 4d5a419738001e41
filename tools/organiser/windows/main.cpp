// make_cards.exe: the organiser's window over the installation maker and checker, for those who
// double-click (OrganiserWindow). A folder or file dropped on the program comes as its first
// argument and is taken as one dropped on the window.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <string>
#include <vector>

#include "tools/common/CommandLine.h"
#include "tools/organiser/OrganiserTexts.h"
#include "tools/organiser/windows/OrganiserWindow.h"
#include "win32/common/Captions.h"
#include "win32/common/SystemError.h"
#include "win32/data/ProgramFolder.h"

namespace {

using namespace honokaze;

// The first argument, if there is one, as the maker's tools split a command line ("E:\" keeps
// its backslash).
std::wstring firstArgument() {
    const std::vector<std::wstring> args = CommandLine::splitWindows(GetCommandLineW());
    return args.empty() ? std::wstring() : args.front();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // DLLs come from the system folder only, never from beside the program (a download folder).
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);

    int status = 0;
    {
        win32::OrganiserWindow window(instance, win32::ProgramFolder::ofThisProgram(),
                                      [] { PostQuitMessage(0); });
        if (!window.create()) {
            const std::wstring message = win32::Captions::notCreated(
                win32::Captions::kWindow, win32::SystemError::describe(GetLastError()));
            MessageBoxW(nullptr, message.c_str(), OrganiserTexts::kTitle, MB_OK | MB_ICONERROR);
            CoUninitialize();
            return 1;
        }
        window.show(showCommand);
        window.take(firstArgument());

        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (window.translateMessage(message)) {
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        status = static_cast<int>(message.wParam);
    }
    CoUninitialize();
    return status;
}
