/*
 * Times a program from launch to its first visible window by polling the top-level windows, then
 * closes it. The watch starts before the launch and is read before the close request, so the
 * shutdown stays out of the figure. A program that shows no window or does not end in time is
 * killed before the throw, so it cannot disturb a later measurement.
 */
#include "bench/startup_bench/StartupProbe.h"

#include <windows.h>

#include <stdexcept>

#include "bench/support/Stopwatch.h"
#include "tests/support/ProgramLaunch.h"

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
    // A hidden window, or one owned by another such as a dialog, does not end the search.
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
    const Stopwatch watch;
    const testsupport::ProgramLaunch launch =
        testsupport::ProgramLaunch::start(program, folder, kPatienceMs);
    const HANDLE process = launch.process.get();
    Search search{launch.id, nullptr};
    while (search.found == nullptr && watch.elapsedMs() < kPatienceMs) {
        EnumWindows(findShown, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) {
            // Yields the processor to the starting program between polls; the pause also limits
            // how finely the time resolves.
            Sleep(1);
        }
    }
    const double elapsed = watch.elapsedMs();
    if (search.found == nullptr) {
        TerminateProcess(process, 1);
        throw std::runtime_error("a program showed no window");
    }
    PostMessageW(search.found, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process, kPatienceMs) != WAIT_OBJECT_0) {
        TerminateProcess(process, 1);
        throw std::runtime_error("a program did not end when its window was closed");
    }
    return elapsed;
}

}  // namespace honokaze::bench
