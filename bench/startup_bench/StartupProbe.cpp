#include "bench/startup_bench/StartupProbe.h"

#include <windows.h>

#include <stdexcept>

#include "bench/support/Stopwatch.h"
#include "win32/common/UniqueHandles.h"

namespace honokaze::bench {

namespace {

constexpr DWORD kPatienceMs = 60000;

struct Search {
    DWORD process;
    HWND found;
};

BOOL CALLBACK findShown(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<Search*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search.process && IsWindowVisible(window) &&
        GetWindow(window, GW_OWNER) == nullptr) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

double StartupProbe::measure(const std::wstring& program) {
    const std::wstring folder = program.substr(0, program.find_last_of(L"\\/"));
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    const Stopwatch watch;
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &started)) {
        throw std::runtime_error("cannot start a program");
    }
    const win32::unique_handle process(started.hProcess);
    const win32::unique_handle thread(started.hThread);
    WaitForInputIdle(process.get(), kPatienceMs);
    Search search{started.dwProcessId, nullptr};
    while (search.found == nullptr && watch.elapsedMs() < kPatienceMs) {
        EnumWindows(findShown, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) {
            Sleep(1);
        }
    }
    const double elapsed = watch.elapsedMs();
    if (search.found == nullptr) {
        TerminateProcess(process.get(), 1);
        throw std::runtime_error("a program showed no window");
    }
    PostMessageW(search.found, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.get(), kPatienceMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.get(), 1);
        throw std::runtime_error("a program did not end when its window was closed");
    }
    return elapsed;
}

}  // namespace honokaze::bench
