#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <thread>

#include "win32/common/PowerThrottling.h"
#include "win32/common/UniqueHandles.h"

namespace honokaze::win32 {

// The main window's timer: on or off, with an interval in milliseconds that may change while
// it runs (it then counts from the change). An interval of 0 leaves it on without ticks.
//
// A tick arrives as a message posted to the window (the timer's message, with its id in
// wParam), handled like SetTimer's WM_TIMER, but the timing is the timer's own: SetTimer cannot go
// below 10 ms and on Windows rounds up to the system tick (15.6 ms). A worker thread waits on a
// high-resolution waitable timer for due times one interval apart, counted from the last due time
// rather than from the wake-up, so periods do not drift, and posts the tick. One tick at a time:
// until the window has handled a tick (ticked()), no other is posted, so ticks never queue up. When
// a tick outlasts the interval, the next comes as soon as the window is free again: at once if
// nothing else waits in the window's queue, otherwise (input, painting and other messages go first)
// at the following due time. The ticks it missed are not made up, and when the worker itself wakes
// more than an interval late, the count starts again from then.
//
// While ticks run the process is exempt from power throttling (PowerThrottling). A wait that
// fails ends the worker for good: the timer's message then comes once more, with the system's
// error code in lParam (0 in a tick), and no tick follows.
class WindowTimer {
public:
    // What the timer asks of the system; tests replace it.
    struct System {
        using Wait = DWORD(WINAPI*)(DWORD count, const HANDLE* handles, BOOL all, DWORD ms);
        Wait wait = WaitForMultipleObjects;
        void (*setThrottlingExempt)(bool exempt) = PowerThrottling::setExempt;
    };

    WindowTimer(HWND window, UINT message, UINT_PTR id);
    WindowTimer(HWND window, UINT message, UINT_PTR id, System system);
    WindowTimer(const WindowTimer&) = delete;
    WindowTimer& operator=(const WindowTimer&) = delete;
    ~WindowTimer();

    void setEnabled(bool enabled);
    void setInterval(std::uint32_t milliseconds);
    bool enabled() const { return enabled_; }
    std::uint32_t interval() const { return interval_; }
    // Switches the timer off: no tick is posted from now on.
    void stop() { setEnabled(false); }

    // The window has handled the timer's tick (or dropped one it no longer wanted): the next
    // may come, at once when one came due meanwhile. Called on the window's thread, for the
    // ticks the timer posted only.
    void ticked();

private:
    // What the worker runs by: the interval it ticks at (0: no ticks) and a count of the
    // changes, so that it can tell a new start from a schedule it is keeping.
    struct Schedule {
        std::uint32_t interval;
        std::uint32_t generation;
    };
    static_assert(std::atomic<Schedule>::is_always_lock_free);

    void publish();
    // Posts a tick, or with an error code the failure of a wait; false when the window is gone.
    bool post(DWORD error = 0) const;
    void run();
    enum class Woke { Due, Changed, Failed };
    // Waits until due (in performance counter counts) or until the schedule changes.
    Woke waitUntil(std::int64_t due, std::uint32_t generation);
    // Waits on the handles; false (and the failure posted) when the wait failed.
    bool wait(DWORD count, const HANDLE* handles);
    bool changedSince(std::uint32_t generation) const;
    // The system timer resolution at 1 ms while ticks run, for a plain waitable timer.
    void raisePeriod();
    void lowerPeriod();

    HWND window_;
    UINT message_;
    UINT_PTR id_;
    System system_;
    // The UI thread's view.
    bool enabled_ = false;
    bool exempt_ = false;  // from power throttling, while ticks run
    std::uint32_t interval_ = 0;
    std::uint32_t generation_ = 0;

    std::atomic<Schedule> schedule_{Schedule{0, 0}};
    std::atomic<bool> quit_{false};
    // Where the posted tick stands; a due time that passes while the window handles a tick
    // leaves one owed, posted when the window is free.
    enum TickState : int { kIdle, kPosted, kPostedAndOwed };
    std::atomic<int> tickState_{kIdle};
    unique_handle changed_;  // set when schedule_ or quit_ changes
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
