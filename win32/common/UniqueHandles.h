#pragma once

#include <windows.h>

#include <cstdint>
#include <utility>

namespace honokaze::win32 {

// Owner of one Windows handle, closed by Close when the owner goes: the idea of WIL's
// unique_any, small enough to build with every compiler the project uses.
template <typename Handle, auto Close, std::intptr_t InvalidValue = 0>
class UniqueHandle {
    // A pointer constant cannot be a template argument, so the invalid value comes as a number.
    static Handle invalid() noexcept { return reinterpret_cast<Handle>(InvalidValue); }

public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) noexcept : handle_(handle) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            reset(other.release());
        }
        return *this;
    }
    ~UniqueHandle() { reset(); }

    Handle get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != invalid(); }

    void reset() noexcept { reset(invalid()); }
    void reset(Handle handle) noexcept {
        if (handle_ != invalid()) {
            Close(handle_);
        }
        handle_ = handle;
    }
    [[nodiscard]] Handle release() noexcept { return std::exchange(handle_, invalid()); }

private:
    Handle handle_ = invalid();
};

namespace detail {
inline void closeHandle(HANDLE h) noexcept {
    ::CloseHandle(h);
}
inline void deleteObject(HGDIOBJ h) noexcept {
    ::DeleteObject(h);
}
inline void deleteDc(HDC h) noexcept {
    ::DeleteDC(h);
}
inline void destroyIcon(HICON h) noexcept {
    ::DestroyIcon(h);
}
inline void destroyMenu(HMENU h) noexcept {
    ::DestroyMenu(h);
}
inline void destroyAcceleratorTable(HACCEL h) noexcept {
    ::DestroyAcceleratorTable(h);
}
inline void destroyWindow(HWND h) noexcept {
    ::DestroyWindow(h);
}
inline void freeLibrary(HMODULE h) noexcept {
    ::FreeLibrary(h);
}
inline void findClose(HANDLE h) noexcept {
    ::FindClose(h);
}
}  // namespace detail

using unique_handle = UniqueHandle<HANDLE, detail::closeHandle>;
using unique_hfile = UniqueHandle<HANDLE, detail::closeHandle, -1>;  // INVALID_HANDLE_VALUE
using unique_hfind = UniqueHandle<HANDLE, detail::findClose, -1>;    // FindFirstFileExW
using unique_hbitmap = UniqueHandle<HBITMAP, detail::deleteObject>;
using unique_hfont = UniqueHandle<HFONT, detail::deleteObject>;
using unique_hbrush = UniqueHandle<HBRUSH, detail::deleteObject>;
using unique_hpen = UniqueHandle<HPEN, detail::deleteObject>;
using unique_hdc = UniqueHandle<HDC, detail::deleteDc>;
using unique_hicon = UniqueHandle<HICON, detail::destroyIcon>;
using unique_hmenu = UniqueHandle<HMENU, detail::destroyMenu>;
using unique_haccel = UniqueHandle<HACCEL, detail::destroyAcceleratorTable>;
using unique_hwnd = UniqueHandle<HWND, detail::destroyWindow>;
using unique_hmodule = UniqueHandle<HMODULE, detail::freeLibrary>;

// Selects an object into a DC for one scope and puts the previous one back.
class SelectObjectScope {
public:
    SelectObjectScope(HDC dc, HGDIOBJ object) noexcept
        : dc_(dc), previous_(::SelectObject(dc, object)) {}
    SelectObjectScope(const SelectObjectScope&) = delete;
    SelectObjectScope& operator=(const SelectObjectScope&) = delete;
    ~SelectObjectScope() {
        if (previous_ != nullptr && previous_ != HGDI_ERROR) {
            ::SelectObject(dc_, previous_);
        }
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A window DC released when the scope ends.
class WindowDc {
public:
    explicit WindowDc(HWND window) noexcept : window_(window), dc_(::GetDC(window)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() {
        if (dc_ != nullptr) {
            ::ReleaseDC(window_, dc_);
        }
    }
    HDC get() const noexcept { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A window's painting between BeginPaint and EndPaint, ended when the scope ends.
class PaintScope {
public:
    explicit PaintScope(HWND window) noexcept
        : window_(window), dc_(::BeginPaint(window, &paint_)) {}
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    ~PaintScope() { ::EndPaint(window_, &paint_); }
    HDC get() const noexcept { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

}  // namespace honokaze::win32
