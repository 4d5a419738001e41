#pragma once

#include <windows.h>

#include <functional>
#include <vector>

namespace honokaze::win32 {

// Keeps the program running while any of its top-level windows is open: closing the main
// window leaves an open About box, and the program ends with the last window. Exit closes
// them all at once.
class AppLifetime {
public:
    // onEnd runs once, when the last window has gone (the program posts its quit message there).
    explicit AppLifetime(std::function<void()> onEnd);
    AppLifetime(const AppLifetime&) = delete;
    AppLifetime& operator=(const AppLifetime&) = delete;

    void opened(HWND window);
    // Call from WM_NCDESTROY.
    void closed(HWND window);
    // Destroys every open window; onEnd follows with the last one.
    void closeAll();
    bool anyOpen() const { return !windows_.empty(); }

private:
    std::function<void()> onEnd_;
    std::vector<HWND> windows_;
};

}  // namespace honokaze::win32
