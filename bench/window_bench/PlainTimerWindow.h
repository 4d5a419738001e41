#pragma once

#include <windows.h>

#include "bench/support/Samples.h"
#include "win32/common/UniqueHandles.h"

namespace honokaze::bench {

// A window with nothing but a plain SetTimer, for comparison: what the system's own window
// timer gives on the same machine.
class PlainTimerWindow {
public:
    PlainTimerWindow();
    PlainTimerWindow(const PlainTimerWindow&) = delete;
    PlainTimerWindow& operator=(const PlainTimerWindow&) = delete;

    // The periods between count + 1 ticks at the interval.
    Samples periods(int milliseconds, int count);

private:
    static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    win32::unique_hwnd window_;
    double last_ = -1.0;
    Samples* collecting_ = nullptr;
};

}  // namespace honokaze::bench
