#include "win32/app/Application.h"

#include <commctrl.h>

#include <string>

#include "core/data/AppError.h"
#include "win32/app/AppLifetime.h"
#include "win32/app/MainWindow.h"
#include "win32/common/Captions.h"
#include "win32/common/ModalMessage.h"
#include "win32/data/ProgramFolder.h"
#include "win32/dialogs/AboutBox.h"

namespace honokaze::win32 {

void Application::exitOnFailure(HWND owner, const std::wstring& message) {
    // Modal to the whole program: its windows take no input, and the logic runs no more.
    ModalMessage::show(owner, message, MB_ICONERROR | MB_SETFOREGROUND);
    ExitProcess(1);
}

int Application::run(HINSTANCE instance, int showCommand) {
    // DLLs come from the system folder only, never from beside the program (a download folder).
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    const std::wstring folder = ProgramFolder::ofThisProgram();
    if (ProgramFolder::needsExtracting(folder)) {
        exitOnFailure(nullptr,
                      AppError(Captions::kExtractFirst, ProgramFolder::programFile()).message());
    }
    AppLifetime lifetime([] { PostQuitMessage(0); }, exitOnFailure);
    MainWindow window(instance, folder, lifetime);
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
