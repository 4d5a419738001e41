#pragma once

namespace honokaze::win32 {

// On battery Windows 11 may throttle a process whose windows are not in front: its threads run
// slowly on efficient cores, and its timer resolution request is ignored, so a reading would
// drag. While the timer ticks the process opts out of both; otherwise the system decides.
class PowerThrottling {
public:
    // exempt: opts out of execution-speed throttling and of the ignoring of the timer
    // resolution; false hands both back to the system. Does nothing where Windows has neither.
    static void setExempt(bool exempt);
};

}  // namespace honokaze::win32
