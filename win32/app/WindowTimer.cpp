#include "app/WindowTimer.h"

#include <algorithm>
#include <stdexcept>

namespace honokaze::win32 {

namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
constexpr DWORD CREATE_WAITABLE_TIMER_HIGH_RESOLUTION = 0x00000002;  // Windows 10 1803 and later
#endif

std::int64_t counter() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

std::int64_t frequency() {
    LARGE_INTEGER value;
    QueryPerformanceFrequency(&value);
    return value.QuadPart;
}

}  // namespace

WindowTimer::WindowTimer(HWND window, UINT_PTR id) : window_(window), id_(id) {}

WindowTimer::~WindowTimer() {
    if (worker_.joinable()) {
        quit_.store(true, std::memory_order_release);
        SetEvent(changed_.get());
        worker_.join();
    }
}

void WindowTimer::setEnabled(bool enabled) {
    if (enabled != enabled_) {
        enabled_ = enabled;
        publish();
    }
}

void WindowTimer::setInterval(std::uint32_t milliseconds) {
    if (milliseconds != interval_) {
        interval_ = milliseconds;
        if (enabled_) {
            publish();
        }
    }
}

void WindowTimer::publish() {
    const std::uint32_t ticking = enabled_ ? interval_ : 0;
    if (ticking != 0 && !worker_.joinable()) {
        // The thread and its handles come with the first start: a window whose timer never
        // runs costs nothing.
        changed_.reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
        waitable_.reset(CreateWaitableTimerExW(
            nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS));
        highResolution_ = static_cast<bool>(waitable_);
        if (!waitable_) {
            // Older systems refuse the flag: a plain timer, with the system's timer resolution
            // raised to 1 ms while ticks run.
            waitable_.reset(CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS));
        }
        if (!changed_ || !waitable_) {
            throw std::runtime_error("the timer's wait objects cannot be created");
        }
        countsPerMs_ = frequency() / 1000;
        worker_ = std::thread([this] { run(); });
    }
    ++generation_;
    schedule_.store(Schedule{ticking, generation_}, std::memory_order_release);
    if (changed_) {
        SetEvent(changed_.get());
    }
}

void WindowTimer::run() {
    // A tick that comes late is late on screen: the worker only waits and posts, so it may
    // wake before the rest of the program.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    std::uint32_t kept = 0;  // the generation whose schedule due belongs to
    std::int64_t due = 0;
    while (!quit_.load(std::memory_order_acquire)) {
        const Schedule schedule = schedule_.load(std::memory_order_acquire);
        if (schedule.interval == 0) {
            lowerPeriod();
            WaitForSingleObject(changed_.get(), INFINITE);
            continue;
        }
        const std::int64_t period = std::int64_t{schedule.interval} * countsPerMs_;
        if (schedule.generation != kept) {
            // A start or a new interval counts from now.
            kept = schedule.generation;
            due = counter() + period;
            raisePeriod();
        }
        if (!waitUntil(due, schedule.generation)) {
            continue;  // changed: the loop reads the schedule again
        }
        // One tick at a time: while the window still handles the one before, this one is
        // missed, and the window's queue empties before the next comes.
        if (!pending_.exchange(true, std::memory_order_acq_rel) &&
            !PostMessageW(window_, WM_TIMER, id_, 0)) {
            pending_.store(false, std::memory_order_release);  // the window is gone
        }
        // The next due time follows this one, not the moment of waking, so periods do not
        // drift; one more than an interval late starts the count again from now.
        const std::int64_t now = counter();
        due = now - due > period ? now + period : due + period;
    }
    lowerPeriod();
}

void WindowTimer::raisePeriod() {
    if (highResolution_ || periodRaised_) {
        return;
    }
    // winmm comes only where it is needed: loading it (and the audio codecs it brings) would
    // cost every start of the program.
    if (!winmm_) {
        winmm_.reset(LoadLibraryExW(L"winmm.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
        if (winmm_) {
            beginPeriod_ = reinterpret_cast<PeriodFunction>(
                reinterpret_cast<void*>(GetProcAddress(winmm_.get(), "timeBeginPeriod")));
            endPeriod_ = reinterpret_cast<PeriodFunction>(
                reinterpret_cast<void*>(GetProcAddress(winmm_.get(), "timeEndPeriod")));
        }
    }
    if (beginPeriod_ != nullptr && endPeriod_ != nullptr) {
        periodRaised_ = beginPeriod_(1) == 0;  // TIMERR_NOERROR
    }
}

void WindowTimer::lowerPeriod() {
    if (periodRaised_) {
        endPeriod_(1);
        periodRaised_ = false;
    }
}

bool WindowTimer::changedSince(std::uint32_t generation) const {
    return quit_.load(std::memory_order_acquire) ||
           schedule_.load(std::memory_order_acquire).generation != generation;
}

bool WindowTimer::waitUntil(std::int64_t due, std::uint32_t generation) {
    const HANDLE handles[] = {changed_.get(), waitable_.get()};
    for (;;) {
        if (changedSince(generation)) {
            return false;
        }
        const std::int64_t now = counter();
        if (now >= due) {
            return true;
        }
        LARGE_INTEGER relative;
        relative.QuadPart =
            -std::max<std::int64_t>(1, (due - now) * 10000 / countsPerMs_);  // 100 ns
        if (SetWaitableTimer(waitable_.get(), &relative, 0, nullptr, nullptr, FALSE)) {
            WaitForMultipleObjects(2, handles, FALSE, INFINITE);
        } else {
            Sleep(1);
        }
    }
}

}  // namespace honokaze::win32
