#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/layout/DisplayLayout.h"
#include "win32/app/AppLifetime.h"
#include "win32/app/MainWindow.h"

namespace honokaze::bench {

// The program's real main window on an installation, driven the way the window tests drive
// it: clicks and ticks as the messages they send, the window's messages run as the program's
// loop runs them. A failure is kept instead of ending the process.
class BenchWindow {
public:
    // Creates and shows the window; throws std::runtime_error when its Load fails.
    explicit BenchWindow(const std::wstring& installation);
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;
    ~BenchWindow();

    win32::MainWindow& window() { return *window_; }
    const GameState& state() const { return window_->controller().state(); }
    const std::vector<std::wstring>& failures() const { return failures_; }

    // Runs every waiting message, as the program's loop does.
    void pump();
    // Waits for messages and runs them until done holds or timeoutMs has passed; false then.
    bool pumpUntil(const std::function<bool()>& done, double timeoutMs);
    // Runs the window's messages until the next one has been handled, waiting for it.
    void runOne();

    void click(int id);
    // One tick as the timer sends it.
    void tick();
    void applyLayout(DisplayLayout::Size size);
    // The speed in the box; Start, Next and Test take it from there.
    void typeSpeed(int milliseconds);

private:
    bool dispatch(MSG& message);

    win32::AppLifetime lifetime_;
    std::vector<std::wstring> failures_;
    std::unique_ptr<win32::MainWindow> window_;
};

}  // namespace honokaze::bench
