/*
 * Times the gaps between WM_TIMER messages on a small window that is not shown. periods() points
 * collecting_ at its local samples, starts the timer and runs the message loop; proc finds the
 * object through the window's user data and adds the gaps there. It must be called on the thread
 * that made the object, since a thread gets messages for its own windows only.
 */
#include "bench/window_bench/PlainTimerWindow.h"

#include <stdexcept>

#include "bench/support/Stopwatch.h"

namespace honokaze::bench {

namespace {

constexpr UINT_PTR kTimerId = 1;

}  // namespace

PlainTimerWindow::PlainTimerWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &PlainTimerWindow::proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"HonokazeBenchPlainTimer";
    RegisterClassW(&windowClass);
    window_.reset(CreateWindowExW(0, windowClass.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 10, 10,
                                  nullptr, nullptr, windowClass.hInstance, nullptr));
    if (!window_) {
        throw std::runtime_error("cannot create the plain timer's window");
    }
    // Messages sent during creation come before this, find null in proc and get the default
    // handling.
    SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Samples PlainTimerWindow::periods(int milliseconds, int count) {
    Samples periods;
    collecting_ = &periods;
    // Negative means no tick yet, so the wait from SetTimer to the first tick is not counted.
    last_ = -1.0;
    SetTimer(window_.get(), kTimerId, static_cast<UINT>(milliseconds), nullptr);
    MSG message;
    while (static_cast<int>(periods.count()) < count && GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    KillTimer(window_.get(), kTimerId);
    // KillTimer leaves a WM_TIMER already queued; with null here, proc does not add it to samples
    // that are gone.
    collecting_ = nullptr;
    return periods;
}

LRESULT CALLBACK PlainTimerWindow::proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<PlainTimerWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr && message == WM_TIMER && wParam == kTimerId && self->collecting_) {
        const double now = Stopwatch::nowMs();
        if (self->last_ >= 0.0) {
            self->collecting_->add(now - self->last_);
        }
        self->last_ = now;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace honokaze::bench
