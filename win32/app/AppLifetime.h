#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "win32/common/WindowLifetime.h"

namespace honokaze::win32 {

// Keeps the program running while any of its top-level windows is open: closing the main
// window leaves an open About box, and the program ends with the last window. Exit closes
// them all at once. A failure ends it at once, after its message.
class AppLifetime final : public WindowLifetime {
public:
    // onEnd runs once, when the last window has gone (the program posts its quit message
    // there). onFailure shows the failure message, owned by the window it is given (the first
    // of the open windows that shows, nullptr before any does), and ends the program.
    using FailureHandler = std::function<void(HWND owner, const std::wstring& message)>;
    AppLifetime(std::function<void()> onEnd, FailureHandler onFailure);
    AppLifetime(const AppLifetime&) = delete;
    AppLifetime& operator=(const AppLifetime&) = delete;

    void opened(HWND window) override;
    void closed(HWND window) override;
    void closeAll() override;
    void fail(const std::wstring& message) override;
    bool failing() const override { return failing_; }
    bool anyOpen() const { return !windows_.empty(); }

private:
    std::function<void()> onEnd_;
    FailureHandler onFailure_;
    std::vector<HWND> windows_;  // in the order they opened: the main window first
    bool failing_ = false;
};

}  // namespace honokaze::win32
