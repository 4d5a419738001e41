#pragma once

#include <windows.h>

#include <cstdint>

namespace honokaze::win32 {

// The main window's timer: on or off, with an interval that may change while it runs. An
// interval of 0 leaves it on without ticks. Ticks arrive as WM_TIMER, which the system never
// queues twice, so a slow tick delays the next one instead of piling ticks up.
class WindowTimer {
public:
    WindowTimer(HWND window, UINT_PTR id) : window_(window), id_(id) {}
    WindowTimer(const WindowTimer&) = delete;
    WindowTimer& operator=(const WindowTimer&) = delete;
    ~WindowTimer() { stop(); }

    void setEnabled(bool enabled);
    void setInterval(std::uint32_t milliseconds);
    bool enabled() const { return enabled_; }
    std::uint32_t interval() const { return interval_; }
    // Switches the timer off and stops its ticks at once.
    void stop();

private:
    void apply();

    HWND window_;
    UINT_PTR id_;
    bool enabled_ = false;
    bool running_ = false;
    std::uint32_t interval_ = 0;
};

}  // namespace honokaze::win32
