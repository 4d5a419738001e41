#include "win32/app/WindowTimer.h"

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

WindowTimer::WindowTimer(HWND window, UINT message, UINT_PTR id)
    : WindowTimer(window, message, id, System{}) {}

WindowTimer::WindowTimer(HWND window, UINT message, UINT_PTR id, System system)
    : window_(window), message_(message), id_(id), system_(system) {}

WindowTimer::~WindowTimer() {
    if (worker_.joinable()) {
        quit_.store(true, std::memory_order_release);
        SetEvent(changed_.get());
        worker_.join();
    }
    if (exempt_) {
        system_.setThrottlingExempt(false);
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
    // A tick owed under the old schedule is not owed under the new one, which counts from now.
    int owed = kPostedAndOwed;
    tickState_.compare_exchange_strong(owed, kPosted, std::memory_order_acq_rel);
    schedule_.store(Schedule{ticking, generation_}, std::memory_order_release);
    if (changed_) {
        SetEvent(changed_.get());
    }
    if ((ticking != 0) != exempt_) {
        exempt_ = ticking != 0;
        system_.setThrottlingExempt(exempt_);
    }
}

void WindowTimer::run() {
    // Above the program's other threads and its neighbours': a wake-up that waits for a core
    // shows as a late frame, and the worker asks for next to nothing (a wait, a post, the
    // clock). It never runs without waiting: a wait that fails ends it.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    std::uint32_t kept = 0;  // the generation whose schedule due belongs to
    std::int64_t due = 0;
    while (!quit_.load(std::memory_order_acquire)) {
        const Schedule schedule = schedule_.load(std::memory_order_acquire);
        if (schedule.interval == 0) {
            lowerPeriod();
            const HANDLE changed = changed_.get();
            if (!wait(1, &changed)) {
                return;
            }
            continue;
        }
        const std::int64_t period = std::int64_t{schedule.interval} * countsPerMs_;
        if (schedule.generation != kept) {
            // A start or a new interval counts from now.
            kept = schedule.generation;
            due = counter() + period;
            raisePeriod();
        }
        const Woke woke = waitUntil(due, schedule.generation);
        if (woke == Woke::Failed) {
            lowerPeriod();
            return;
        }
        if (woke == Woke::Changed) {
            continue;  // the loop reads the schedule again
        }
        // One tick at a time: while the window still handles the one before, this one is
        // owed until that is done (ticked()), and one owed tick stands for all that pass.
        int state = tickState_.load(std::memory_order_acquire);
        while (state != kPostedAndOwed) {
            const int next = state == kIdle ? kPosted : kPostedAndOwed;
            if (tickState_.compare_exchange_weak(state, next, std::memory_order_acq_rel)) {
                if (next == kPosted && !post()) {
                    tickState_.store(kIdle, std::memory_order_release);  // the window is gone
                }
                break;
            }
        }
        // The next due time follows this one, not the moment of waking, so periods do not
        // drift; one more than an interval late starts the count again from now.
        const std::int64_t now = counter();
        due = now - due > period ? now + period : due + period;
    }
    lowerPeriod();
}

bool WindowTimer::post(DWORD error) const {
    return PostMessageW(window_, message_, id_, static_cast<LPARAM>(error)) != FALSE;
}

bool WindowTimer::wait(DWORD count, const HANDLE* handles) {
    if (system_.wait(count, handles, FALSE, INFINITE) != WAIT_FAILED) {
        return true;
    }
    const DWORD error = GetLastError();
    post(error != ERROR_SUCCESS ? error : ERROR_INVALID_FUNCTION);
    return false;
}

void WindowTimer::ticked() {
    // An owed tick goes out at once only into an otherwise empty queue: input, painting and
    // other messages come first, as they do before SetTimer's ticks, and the tick then waits
    // for its next due time.
    constexpr UINT kOthers = QS_INPUT | QS_POSTMESSAGE | QS_PAINT | QS_SENDMESSAGE | QS_HOTKEY;
    int owed = kPostedAndOwed;
    if (tickState_.load(std::memory_order_acquire) == kPostedAndOwed &&
        HIWORD(GetQueueStatus(kOthers)) == 0 &&
        tickState_.compare_exchange_strong(owed, kPosted, std::memory_order_acq_rel)) {
        if (!post()) {
            tickState_.store(kIdle, std::memory_order_release);
        }
        return;
    }
    tickState_.store(kIdle, std::memory_order_release);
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

WindowTimer::Woke WindowTimer::waitUntil(std::int64_t due, std::uint32_t generation) {
    const HANDLE handles[] = {changed_.get(), waitable_.get()};
    for (;;) {
        if (changedSince(generation)) {
            return Woke::Changed;
        }
        const std::int64_t now = counter();
        if (now >= due) {
            return Woke::Due;
        }
        LARGE_INTEGER relative;
        relative.QuadPart =
            -std::max<std::int64_t>(1, (due - now) * 10000 / countsPerMs_);  // 100 ns
        if (!SetWaitableTimer(waitable_.get(), &relative, 0, nullptr, nullptr, FALSE)) {
            Sleep(1);
        } else if (!wait(2, handles)) {
            return Woke::Failed;
        }
    }
}

}  // namespace honokaze::win32
