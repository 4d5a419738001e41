#pragma once

#include <windows.h>

#include <string>

namespace honokaze::win32 {

// What the program's top-level windows tell the program of their lives: each opens and goes,
// and the program ends with the last of them, with Exit, or on a failure in a handler.
class WindowLifetime {
public:
    // Call from WM_CREATE and from WM_NCDESTROY.
    virtual void opened(HWND window) = 0;
    virtual void closed(HWND window) = 0;
    // Destroys every open window; the program ends with the last.
    virtual void closeAll() = 0;
    // A handler failed: the failure message, then the program ends with status 1. Returns only
    // where the failure is recorded instead (tests); failing() holds from then on.
    virtual void fail(const std::wstring& message) = 0;
    virtual bool failing() const = 0;

protected:
    ~WindowLifetime() = default;
};

}  // namespace honokaze::win32
