#include "win32/app/Application.h"

#include <commctrl.h>

#include <string>

#include "core/app/Messages.h"
#include "win32/app/AppLifetime.h"
#include "win32/app/MainWindow.h"
#include "win32/data/ProgramFolder.h"
#include "win32/dialogs/AboutBox.h"

namespace honokaze::win32 {

void Application::exitOnFailure(const wchar_t* message) {
    // Task-modal without an owner: the program's windows take no input, and no tick runs.
    MessageBoxW(nullptr, message, Messages::kAppTitle,
                MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
    ExitProcess(1);
}

int Application::run(HINSTANCE instance, int showCommand) {
    // DLLs come from the system folder only, never from beside the program (a download folder).
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    AppLifetime lifetime([] { PostQuitMessage(0); });
    MainWindow window(instance, ProgramFolder::ofThisProgram(), lifetime,
                      [](const std::wstring& message) { exitOnFailure(message.c_str()); });
    if (!window.create()) {
        return 1;
    }
    window.show(showCommand);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (AboutBox::translateMessage(message) || window.translateMessage(message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace honokaze::win32
