// check_installation.exe: checks an installation as a game and the test use it, with the
// program's own file access, code page 932 and pictures. See CheckCommand.h. Started without a
// folder it checks the one above the tools folder it lies in (the package's own), and started
// with a console of its own (a double-click) it waits for a key before the console closes.
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/data/PathRules.h"
#include "tools/check_installation/CheckCommand.h"
#include "tools/check_installation/CheckerTexts.h"
#include "tools/check_installation/windows/Win32InstallationAccess.h"
#include "tools/common/CommandLine.h"
#include "tools/common/windows/ConsoleWriter.h"
#include "win32/data/ProgramFolder.h"

namespace {

using namespace honokaze;

constexpr const wchar_t* kToolsFolderName = L"tools";

// The installation a checker lying in a package's tools folder belongs to: the folder above it;
// a checker copied anywhere else checks the folder it lies in, as the program reads the folder
// it lies in.
std::wstring defaultFolder() {
    const std::wstring own = win32::ProgramFolder::ofThisProgram();
    const std::size_t cut = own.find_last_of(L"\\/");
    const std::wstring name = cut == std::wstring::npos ? own : own.substr(cut + 1);
    const bool inTools = CompareStringOrdinal(name.c_str(), static_cast<int>(name.size()),
                                              kToolsFolderName, -1, TRUE) == CSTR_EQUAL;
    return inTools ? PathRules::programFolderOf(own) : own;
}

bool isConsole(DWORD standardHandle) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(standardHandle), &mode) != 0;
}

// Whether a person reads this in a console made for this process alone, as for a program
// started from Explorer: it closes with the process, before anyone could read it. Output sent
// to a file or a pipe, or input from one, is a script's, which must never wait.
bool shownInOwnConsole() {
    DWORD processes[2] = {};
    return GetConsoleProcessList(processes, 2) == 1 && isConsole(STD_INPUT_HANDLE) &&
           isConsole(STD_OUTPUT_HANDLE);
}

void waitForKey(Language language) {
    win32::ConsoleWriter(STD_OUTPUT_HANDLE).writeLine(CheckerTexts(language).pressAnyKey());
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    FlushConsoleInputBuffer(input);
    INPUT_RECORD record{};
    DWORD read = 0;
    while (ReadConsoleInputW(input, &record, 1, &read) && read == 1) {
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) {
            return;
        }
    }
}

}  // namespace

int wmain() {
    // Split here, not by the C runtime, so that "E:\" reaches the tool as E:\.
    const std::vector<std::wstring> args = CommandLine::splitWindows(GetCommandLineW());
    const bool waits = shownInOwnConsole();
    const win32::Win32InstallationAccess access;
    const CommandResult result = CheckCommand::run(args, access.access(), L'\\', defaultFolder());
    win32::ConsoleWriter(STD_OUTPUT_HANDLE).writeLines(result.out);
    win32::ConsoleWriter(STD_ERROR_HANDLE).writeLines(result.err);
    if (waits) {
        waitForKey(CheckCommand::language(args));
    }
    return result.status;
}
