#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <thread>

#include "common/UniqueHandles.h"

namespace honokaze::win32 {

// The main window's timer: on or off, with an interval in milliseconds that may change while
// it runs (it then counts from the change). An interval of 0 leaves it on without ticks.
//
// A tick arrives as the window's WM_TIMER with the timer's id, as from SetTimer, but the
// timing is the timer's own: SetTimer cannot go below 10 ms and on Windows rounds up to the
// system tick (15.6 ms). A worker thread waits on a high-resolution waitable timer for due
// times one interval apart, counted from the last due time rather than from the wake-up, so
// periods do not drift, and posts the tick. One tick at a time: until the window has handled
// a tick (ticked()), no other is posted, so ticks never queue up. A tick that outlasts the
// interval delays the next to the following due time, and the window's queue empties in
// between, as with SetTimer's ticks; the ticks it missed are not made up, and when the worker
// itself wakes more than an interval late, the count starts again from then.
class WindowTimer {
public:
    WindowTimer(HWND window, UINT_PTR id);
    WindowTimer(const WindowTimer&) = delete;
    WindowTimer& operator=(const WindowTimer&) = delete;
    ~WindowTimer();

    void setEnabled(bool enabled);
    void setInterval(std::uint32_t milliseconds);
    bool enabled() const { return enabled_; }
    std::uint32_t interval() const { return interval_; }
    // Switches the timer off: no tick is posted from now on.
    void stop() { setEnabled(false); }

    // The window has handled a tick (or dropped one it no longer wanted): the next may come.
    void ticked() { pending_.store(false, std::memory_order_release); }

private:
    // What the worker runs by: the interval it ticks at (0: no ticks) and a count of the
    // changes, so that it can tell a new start from a schedule it is keeping.
    struct Schedule {
        std::uint32_t interval;
        std::uint32_t generation;
    };
    static_assert(std::atomic<Schedule>::is_always_lock_free);

    void publish();
    void run();
    // Waits until due (in performance counter counts); false when the schedule changed first.
    bool waitUntil(std::int64_t due, std::uint32_t generation);
    bool changedSince(std::uint32_t generation) const;
    // The system timer resolution at 1 ms while ticks run, for a plain waitable timer.
    void raisePeriod();
    void lowerPeriod();

    HWND window_;
    UINT_PTR id_;
    // The UI thread's view.
    bool enabled_ = false;
    std::uint32_t interval_ = 0;
    std::uint32_t generation_ = 0;

    std::atomic<Schedule> schedule_{Schedule{0, 0}};
    std::atomic<bool> quit_{false};
    std::atomic<bool> pending_{false};  // a tick is posted and not yet handled
    unique_handle changed_;             // set when schedule_ or quit_ changes
    unique_handle waitable_;
    bool highResolution_ = false;
    // The fallback's timeBeginPeriod, held while ticks run; the worker's alone.
    using PeriodFunction = UINT(WINAPI*)(UINT);
    unique_hmodule winmm_;
    PeriodFunction beginPeriod_ = nullptr;
    PeriodFunction endPeriod_ = nullptr;
    bool periodRaised_ = false;
    std::int64_t countsPerMs_ = 1;
    std::thread worker_;  // started with the first tick schedule
};

}  // namespace honokaze::win32
