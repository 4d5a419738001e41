#include "bench/support/BenchWindow.h"

#include <stdexcept>

#include "bench/support/Stopwatch.h"
#include "win32/app/ControlId.h"

namespace honokaze::bench {

BenchWindow::BenchWindow(const std::wstring& installation)
    : lifetime_([] {}, [this](HWND, const std::wstring& message) { failures_.push_back(message); }),
      window_(
          std::make_unique<win32::MainWindow>(GetModuleHandleW(nullptr), installation, lifetime_)) {
    if (!window_->create()) {
        throw std::runtime_error("the main window's Load failed on the installation");
    }
    window_->show(SW_SHOWNORMAL);
    pump();
}

BenchWindow::~BenchWindow() {
    window_.reset();
    pump();
}

bool BenchWindow::dispatch(MSG& message) {
    if (message.message == WM_QUIT) {
        return false;
    }
    if (window_ && window_->translateMessage(message)) {
        return true;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
    return true;
}

void BenchWindow::pump() {
    // Up to the timer's second tick: behind a tick that outlasts the interval the next is
    // posted at once, so the queue need not run dry.
    int ticks = 0;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        dispatch(message);
        if (message.message == win32::TimerATickMessage && ++ticks == 2) {
            break;
        }
    }
}

bool BenchWindow::pumpUntil(const std::function<bool()>& done, double timeoutMs) {
    const Stopwatch watch;
    while (!done()) {
        if (watch.elapsedMs() > timeoutMs) {
            return false;
        }
        runOne();
    }
    return true;
}

void BenchWindow::runOne() {
    // As GetMessage does: a message already waiting is taken at once, and only an empty queue
    // waits (where Wine also hands the window's new pixels to the display). Waiting first
    // would hand them over after every message. The wait is cut short only to look at the
    // time now and then.
    MSG message;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (MsgWaitForMultipleObjectsEx(0, nullptr, 100, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
                WAIT_TIMEOUT ||
            !PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            return;
        }
    }
    dispatch(message);
}

void BenchWindow::click(int id) {
    SendMessageW(window_->hwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(window_->control(id)));
}

void BenchWindow::tick() {
    SendMessageW(window_->hwnd(), WM_TIMER, win32::TimerAId, 0);
}

void BenchWindow::applyLayout(DisplayLayout::Size size) {
    for (const DisplayLayout::Step& step : DisplayLayout::steps(size)) {
        window_->applyLayoutStep(step);
    }
    pump();
}

void BenchWindow::typeSpeed(int milliseconds) {
    SetWindowTextW(window_->control(win32::Text1Id), std::to_wstring(milliseconds).c_str());
}

}  // namespace honokaze::bench
