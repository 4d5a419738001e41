#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

#include "win32/common/UniqueHandles.h"

namespace honokaze::testsupport {

// A program started as its own process the way Explorer starts it: its path, quoted, as the
// whole command line, in the folder given, inheriting no handle. For the tests that drive the
// program from outside and the start-up benchmark alike.
class ProgramLaunch {
public:
    win32::unique_handle process;
    win32::unique_handle thread;
    DWORD id = 0;

    // Starts the program and waits until it waits for input, or idlePatienceMs passed; throws
    // std::runtime_error when it does not start. arguments, when given, follow the path on the
    // command line as they stand (a file dropped on the program: its path, quoted).
    static ProgramLaunch start(const std::wstring& programFile, const std::wstring& folder,
                               DWORD idlePatienceMs, const std::wstring& arguments = {}) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring commandLine = L"\"" + programFile + L"\"";
        if (!arguments.empty()) {
            commandLine += L" " + arguments;
        }
        PROCESS_INFORMATION started{};
        if (!CreateProcessW(programFile.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                            nullptr, folder.c_str(), &startup, &started)) {
            throw std::runtime_error("cannot start the program");
        }
        ProgramLaunch launch;
        launch.process.reset(started.hProcess);
        launch.thread.reset(started.hThread);
        launch.id = started.dwProcessId;
        WaitForInputIdle(launch.process.get(), idlePatienceMs);
        return launch;
    }
};

}  // namespace honokaze::testsupport
