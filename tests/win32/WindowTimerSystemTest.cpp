#include "win32/app/WindowTimer.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/win32/support/MessagePump.h"
#include "win32/common/UniqueHandles.h"

// The timer's dealings with the system, through what it asks of it (WindowTimer::System): the
// power throttling it is exempt from while ticks run, and a wait that fails.

namespace honokaze::win32 {
namespace {

constexpr UINT_PTR kTimerId = 8;
constexpr UINT kTickMessage = WM_APP + 8;
constexpr ULONGLONG kPatienceMs = 10000;

// The exemptions asked for, in turn; the timer asks on the thread that drives it.
std::vector<bool> exemptions;
void recordExemption(bool exempt) {
    exemptions.push_back(exempt);
}

// A wait that fails whenever it is asked to wait on this many handles (one: a timer without
// ticks waits for a change; two: a running one for its due time or a change).
std::atomic<DWORD> failingCount{0};
std::atomic<int> failedWaits{0};
DWORD WINAPI waitFailingOn(DWORD count, const HANDLE* handles, BOOL all, DWORD ms) {
    if (count == failingCount.load()) {
        ++failedWaits;
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    return WaitForMultipleObjects(count, handles, all, ms);
}

// Where the timer posts: a window that only collects its messages.
unique_hwnd messageWindow() {
    return unique_hwnd(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                       GetModuleHandleW(nullptr), nullptr));
}

TEST(WindowTimerSystemTest, IsExemptFromPowerThrottlingExactlyWhileTicksRun) {
    exemptions.clear();
    const unique_hwnd window = messageWindow();
    {
        WindowTimer::System system;
        system.setThrottlingExempt = recordExemption;
        WindowTimer timer(window.get(), kTickMessage, kTimerId, system);
        const struct {
            const char* step;
            std::function<void()> act;
            std::vector<bool> asked;
        } steps[] = {
            {"an interval while off", [&] { timer.setInterval(20); }, {}},
            {"on", [&] { timer.setEnabled(true); }, {true}},
            {"another interval", [&] { timer.setInterval(30); }, {true}},
            {"an interval of 0: on without ticks", [&] { timer.setInterval(0); }, {true, false}},
            {"ticks again", [&] { timer.setInterval(10); }, {true, false, true}},
            {"off", [&] { timer.stop(); }, {true, false, true, false}},
            {"on again", [&] { timer.setEnabled(true); }, {true, false, true, false, true}},
        };
        for (const auto& step : steps) {
            step.act();
            EXPECT_EQ(exemptions, step.asked) << step.step;
        }
    }
    EXPECT_EQ(exemptions, (std::vector<bool>{true, false, true, false, true, false}))
        << "the timer gone while it ran, the system decides again";
}

TEST(WindowTimerSystemTest, AWaitThatFailsEndsTheWorkerAndTellsTheWindowWhy) {
    const struct {
        const char* name;
        DWORD failing;
        std::uint32_t firstInterval;  // the wait that fails comes once the second is set
        std::uint32_t secondInterval;
    } cases[] = {
        {"waiting for a due time", 2, 5, 5},
        {"waiting for a change", 1, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        failingCount = c.failing;
        failedWaits = 0;
        const unique_hwnd window = messageWindow();
        MSG failure{};
        {
            WindowTimer::System system;
            system.wait = waitFailingOn;
            system.setThrottlingExempt = [](bool) {};
            WindowTimer timer(window.get(), kTickMessage, kTimerId, system);
            timer.setInterval(c.firstInterval);
            timer.setEnabled(true);
            timer.setInterval(c.secondInterval);
            // Ticks before it are dropped (never handled, so no other is posted).
            ASSERT_TRUE(testsupport::pumpUntil([] {},
                                               [&] {
                                                   return PeekMessageW(&failure, window.get(),
                                                                       kTickMessage, kTickMessage,
                                                                       PM_REMOVE) &&
                                                          failure.lParam != 0;
                                               },
                                               kPatienceMs, 1))
                << "the failure reached the window";
            EXPECT_EQ(failure.wParam, kTimerId);
            EXPECT_EQ(failure.lParam, static_cast<LPARAM>(ERROR_INVALID_HANDLE));
            timer.setInterval(7);  // a live worker would take the new schedule and wait again
        }
        EXPECT_EQ(failedWaits.load(), 1) << "the worker ended at the failed wait, not spinning";
        MSG after{};
        EXPECT_FALSE(PeekMessageW(&after, window.get(), kTickMessage, kTickMessage, PM_REMOVE))
            << "nothing was posted after the failure";
    }
}

}  // namespace
}  // namespace honokaze::win32
