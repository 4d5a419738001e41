#include "win32/app/WindowTimer.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "tests/win32/support/MessagePump.h"
#include "win32/common/UniqueHandles.h"

// The main window's timer on a window of its own: its ticks are counted as the window handles
// them. Every check is on counts and order; waits only bound how long a test may take, or give
// a tick that should not come the chance to come.

namespace honokaze::win32 {
namespace {

constexpr UINT_PTR kTimerId = 7;
constexpr UINT kTickMessage = WM_APP + 7;
constexpr ULONGLONG kPatienceMs = 10000;  // for ticks that must come
constexpr ULONGLONG kQuietMs = 150;       // for ticks that must not

double nowMs() {
    LARGE_INTEGER frequency;
    LARGE_INTEGER counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// A top-level window that handles its timer's ticks as the main window does: each tick is
// counted, and the timer is told once the tick has been handled.
class TickWindow {
public:
    TickWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &TickWindow::proc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"HonokazeTimerTestWindow";
        RegisterClassW(&windowClass);
        window_.reset(CreateWindowExW(0, windowClass.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 10,
                                      10, nullptr, nullptr, windowClass.hInstance, nullptr));
        SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        timer = std::make_unique<WindowTimer>(window_.get(), kTickMessage, kTimerId);
    }
    TickWindow(const TickWindow&) = delete;
    TickWindow& operator=(const TickWindow&) = delete;
    ~TickWindow() {
        timer.reset();
        window_.reset();
    }

    // Runs the window's messages until done holds; false when it did not within the patience.
    bool pumpUntil(const std::function<bool()>& done, ULONGLONG patienceMs = kPatienceMs) {
        return testsupport::pumpUntil([this] { pump(); }, done, patienceMs, 1);
    }
    // Runs the window's messages for a while.
    void pumpFor(ULONGLONG milliseconds) {
        pumpUntil([] { return false; }, milliseconds);
    }
    // Runs the messages waiting, up to the second tick: behind a tick that outlasts the
    // interval the next is posted at once, so the queue need not run dry.
    void pump() {
        int dispatchedTicks = 0;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
            if (message.message == kTickMessage && ++dispatchedTicks == 2) {
                break;
            }
        }
    }

    std::unique_ptr<WindowTimer> timer;
    std::atomic<int> ticks{0};  // read by a helper thread in one test
    int reentered = 0;          // ticks handled while another one was
    int queuedBehind = 0;       // ticks found waiting in the queue while one was handled
    DWORD handlerSleepMs = 0;   // a slow handler
    std::function<void()> onTick;
    std::function<void()> afterTicked;  // runs once the timer has been told

private:
    static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<TickWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr && message == kTickMessage && wParam == kTimerId) {
            self->handle();
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    void handle() {
        if (handling_) {
            ++reentered;
        }
        handling_ = true;
        ++ticks;
        if (handlerSleepMs > 0) {
            Sleep(handlerSleepMs);
        }
        MSG waiting;
        if (PeekMessageW(&waiting, window_.get(), kTickMessage, kTickMessage, PM_NOREMOVE)) {
            ++queuedBehind;
        }
        if (onTick) {
            onTick();
        }
        handling_ = false;
        if (timer) {
            timer->ticked();
        }
        if (afterTicked) {
            afterTicked();
        }
    }

    unique_hwnd window_;
    bool handling_ = false;
};

TEST(WindowTimerTest, TicksOnlyWhileOn) {
    TickWindow w;
    w.timer->setInterval(1);
    EXPECT_FALSE(w.timer->enabled());
    w.pumpFor(kQuietMs);
    EXPECT_EQ(w.ticks, 0) << "off: no tick";

    w.timer->setEnabled(true);
    EXPECT_TRUE(w.timer->enabled());
    EXPECT_EQ(w.timer->interval(), 1u);
    ASSERT_TRUE(w.pumpUntil([&] { return w.ticks >= 5; }));

    w.timer->setEnabled(false);
    const int atOff = w.ticks;
    w.pumpFor(kQuietMs);
    EXPECT_LE(w.ticks, atOff + 1) << "at most the tick already on its way";
    const int settled = w.ticks;
    w.pumpFor(kQuietMs);
    EXPECT_EQ(w.ticks, settled);

    w.timer->setEnabled(true);
    ASSERT_TRUE(w.pumpUntil([&] { return w.ticks >= settled + 3; })) << "on again";
    w.timer->stop();
    EXPECT_FALSE(w.timer->enabled());
    const int atStop = w.ticks;
    w.pumpFor(kQuietMs);
    EXPECT_LE(w.ticks, atStop + 1);
    EXPECT_EQ(w.reentered, 0);
}

TEST(WindowTimerTest, AnIntervalOfZeroLeavesItOnWithoutTicks) {
    TickWindow w;
    w.timer->setEnabled(true);
    w.timer->setInterval(0);
    w.pumpFor(kQuietMs);
    EXPECT_TRUE(w.timer->enabled());
    EXPECT_EQ(w.ticks, 0);

    w.timer->setInterval(1);
    ASSERT_TRUE(w.pumpUntil([&] { return w.ticks >= 3; }));
    w.timer->setInterval(0);
    const int atZero = w.ticks;
    w.pumpFor(kQuietMs);
    EXPECT_LE(w.ticks, atZero + 1);
    EXPECT_TRUE(w.timer->enabled());
}

TEST(WindowTimerTest, AnIntervalChangedWhileRunningCountsFromTheChange) {
    struct Step {
        std::uint32_t interval;
        bool ticks;  // whether ticks come in the following moments
    };
    // A minute never comes within the test; a millisecond always does.
    const Step steps[] = {{60000, false}, {1, true}, {60000, false}, {2, true}, {65535, false}};
    TickWindow w;
    w.timer->setEnabled(true);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.interval);
        w.timer->setInterval(step.interval);
        EXPECT_EQ(w.timer->interval(), step.interval);
        const int before = w.ticks;
        if (step.ticks) {
            ASSERT_TRUE(w.pumpUntil([&] { return w.ticks >= before + 3; }));
        } else {
            w.pumpFor(kQuietMs);
            EXPECT_LE(w.ticks, before + 1) << "only a tick already on its way";
            const int settled = w.ticks;
            w.pumpFor(kQuietMs);
            EXPECT_EQ(w.ticks, settled);
        }
    }
    EXPECT_EQ(w.reentered, 0);
}

TEST(WindowTimerTest, ASlowTickDelaysTheNextAndNothingQueuesUp) {
    TickWindow w;
    w.handlerSleepMs = 15;  // fifteen intervals
    w.timer->setInterval(1);
    w.timer->setEnabled(true);
    ASSERT_TRUE(w.pumpUntil([&] { return w.ticks >= 10; }));
    EXPECT_EQ(w.queuedBehind, 0) << "no tick is posted while one is handled";
    EXPECT_EQ(w.reentered, 0);

    // The intervals a slow tick missed are not made up afterwards: the ticks that follow never
    // outnumber the intervals that pass. Only a lower bound on the time they take, which a busy
    // machine can only lengthen: a burst of owed ticks would come at once.
    constexpr int kFollowing = 20;
    w.handlerSleepMs = 0;
    const int before = w.ticks;
    const double start = nowMs();
    ASSERT_TRUE(w.pumpUntil([&] { return w.ticks >= before + kFollowing; }));
    const double elapsed = nowMs() - start;
    // The first may be the one owed, the next comes at the following due time, then one an
    // interval; a millisecond of slack for where in a millisecond the clock stood.
    EXPECT_GE(elapsed, static_cast<double>(kFollowing - 2) - 1.0);
    EXPECT_EQ(w.queuedBehind, 0);
}

TEST(WindowTimerTest, AfterASlowTickTheNextComesAtOnceUnlessOtherMessagesWait) {
    struct Case {
        const char* name;
        bool otherMessageWaits;  // the tick leaves a message of its own in the queue
        bool switchesOff;        // the tick switches the timer off
        bool nextAtOnce;         // a tick is in the queue as soon as the slow one is done
    };
    const Case cases[] = {
        {"NothingElseWaits", false, false, true},
        {"AnotherMessageGoesFirst", true, false, false},
        {"SwitchedOffMeanwhile", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TickWindow w;
        w.timer->setInterval(1);
        w.timer->setEnabled(true);
        w.handlerSleepMs = 15;  // fifteen due times pass while the tick is handled
        int checked = 0;
        int queuedAtOnce = 0;
        w.onTick = [&] {
            if (c.otherMessageWaits) {
                PostMessageW(nullptr, WM_NULL, 0, 0);
            }
            if (c.switchesOff) {
                w.timer->setEnabled(false);
            }
        };
        w.afterTicked = [&] {
            MSG next;
            if (PeekMessageW(&next, nullptr, kTickMessage, kTickMessage, PM_NOREMOVE)) {
                ++queuedAtOnce;
            }
            ++checked;
        };
        if (c.switchesOff) {
            ASSERT_TRUE(w.pumpUntil([&] { return checked >= 1; }));
            w.pumpFor(kQuietMs);
            EXPECT_EQ(w.ticks, 1) << "no owed tick once the timer is off";
        } else {
            ASSERT_TRUE(w.pumpUntil([&] { return checked >= 5; }));
        }
        EXPECT_EQ(queuedAtOnce > 0, c.nextAtOnce);
        if (c.nextAtOnce) {
            EXPECT_GE(queuedAtOnce, checked - 1);
        }
        EXPECT_EQ(w.queuedBehind, 0) << "still none while a tick is handled";
        EXPECT_EQ(w.reentered, 0);
    }
}

TEST(WindowTimerTest, ATickBeingHandledHoldsTheNextBackEvenInANestedLoop) {
    TickWindow w;
    w.timer->setInterval(1);
    w.timer->setEnabled(true);
    // The first tick runs a message loop of its own: no tick comes in it, since the first one
    // has not been handled yet.
    int nestedTicks = -1;
    w.onTick = [&] {
        w.onTick = nullptr;
        const int first = w.ticks;
        w.pumpFor(50);
        nestedTicks = w.ticks - first;
    };
    ASSERT_TRUE(w.pumpUntil([&] { return w.ticks >= 3; }));
    EXPECT_EQ(nestedTicks, 0);
    EXPECT_EQ(w.queuedBehind, 0);
}

TEST(WindowTimerTest, TicksGoOnBehindAMessageBox) {
    TickWindow w;
    w.timer->setInterval(1);
    w.timer->setEnabled(true);
    const DWORD uiThread = GetCurrentThreadId();
    std::atomic<bool> done{false};
    // Closes the box once five ticks came while it was open.
    std::thread helper([&] {
        const ULONGLONG until = GetTickCount64() + kPatienceMs;
        HWND box = nullptr;
        while (box == nullptr && GetTickCount64() < until) {
            EnumThreadWindows(
                uiThread,
                [](HWND window, LPARAM found) -> BOOL {
                    wchar_t name[16] = {};
                    GetClassNameW(window, name, 16);
                    if (std::wstring(name) == L"#32770") {
                        *reinterpret_cast<HWND*>(found) = window;
                        return FALSE;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&box));
            Sleep(1);
        }
        const int atOpen = w.ticks;
        while (w.ticks < atOpen + 5 && GetTickCount64() < until) {
            Sleep(1);
        }
        done = w.ticks >= atOpen + 5;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    MessageBoxW(nullptr, L"timer", L"timer", MB_OK);
    helper.join();
    EXPECT_TRUE(done) << "five ticks came while the box was open";
    EXPECT_EQ(w.queuedBehind, 0);
}

TEST(WindowTimerTest, GoesAwayWhileRunning) {
    TickWindow w;
    w.timer->setInterval(1);
    w.timer->setEnabled(true);
    ASSERT_TRUE(w.pumpUntil([&] { return w.ticks >= 2; }));
    w.timer.reset();
    const int atEnd = w.ticks;
    w.pumpFor(kQuietMs);
    EXPECT_LE(w.ticks, atEnd + 1);
}

}  // namespace
}  // namespace honokaze::win32
