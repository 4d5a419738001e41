#include "app/WindowTimer.h"

namespace honokaze::win32 {

void WindowTimer::setEnabled(bool enabled) {
    if (enabled != enabled_) {
        enabled_ = enabled;
        apply();
    }
}

void WindowTimer::setInterval(std::uint32_t milliseconds) {
    if (milliseconds != interval_) {
        interval_ = milliseconds;
        if (enabled_) {
            apply();
        }
    }
}

void WindowTimer::apply() {
    if (enabled_ && interval_ > 0) {
        // Setting an existing timer again restarts its count at the new interval.
        running_ = SetTimer(window_, id_, interval_, nullptr) != 0;
    } else if (running_) {
        KillTimer(window_, id_);
        running_ = false;
    }
}

void WindowTimer::stop() {
    enabled_ = false;
    if (running_) {
        KillTimer(window_, id_);
        running_ = false;
    }
}

}  // namespace honokaze::win32
