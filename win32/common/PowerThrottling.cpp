#include "win32/common/PowerThrottling.h"

#include <windows.h>

namespace honokaze::win32 {

namespace {

#ifndef PROCESS_POWER_THROTTLING_IGNORE_TIMER_RESOLUTION
constexpr ULONG PROCESS_POWER_THROTTLING_IGNORE_TIMER_RESOLUTION = 0x4;  // Windows 11 and later
#endif

using SetProcessInformationFunction = BOOL(WINAPI*)(HANDLE, PROCESS_INFORMATION_CLASS, LPVOID,
                                                    DWORD);

}  // namespace

void PowerThrottling::setExempt(bool exempt) {
    // Looked up, as Windows before 8 has no SetProcessInformation; a Windows 10 before 1709
    // refuses the class, and one before 11 the timer flag, which then changes nothing.
    static const auto setProcessInformation =
        reinterpret_cast<SetProcessInformationFunction>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetProcessInformation")));
    if (setProcessInformation == nullptr) {
        return;
    }
    PROCESS_POWER_THROTTLING_STATE state{};
    state.Version = PROCESS_POWER_THROTTLING_CURRENT_VERSION;
    // Controlled and off: never throttled. Not controlled: the system's choice again.
    state.ControlMask = exempt ? PROCESS_POWER_THROTTLING_EXECUTION_SPEED |
                                     PROCESS_POWER_THROTTLING_IGNORE_TIMER_RESOLUTION
                               : 0;
    state.StateMask = 0;
    setProcessInformation(GetCurrentProcess(), ProcessPowerThrottling, &state, sizeof state);
}

}  // namespace honokaze::win32
