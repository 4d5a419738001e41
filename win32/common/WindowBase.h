#pragma once

#include <windows.h>

#include <string>

#include "win32/common/Dpi.h"
#include "win32/common/FailureGuard.h"

namespace honokaze::win32 {

// The classic window-class pattern: one static window procedure per class finds its C++
// object, stored at WM_NCCREATE and cleared at WM_NCDESTROY, and hands each message to the
// object's handleMessage, behind the program's one guard (FailureGuard): whatever a handler
// throws goes to the object's fail(message), which ends the program, and never into the
// system's code. Derived classes may add afterNcDestroy(HWND), which runs once the window is
// gone (the object may delete itself there).
template <typename Derived>
class WindowBase {
public:
    HWND hwnd() const { return window_; }

protected:
    // Registers the class on first use; later calls find it registered. iconId, when given, is
    // the icon resource the class shows, at the sizes the system draws (shared icons, which
    // live as long as the program).
    static void registerClass(HINSTANCE instance, const wchar_t* className, int iconId = 0) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        if (GetClassInfoExW(instance, className, &windowClass)) {
            return;
        }
        windowClass.lpfnWndProc = windowProc;
        windowClass.hInstance = instance;
        if (iconId != 0) {
            const auto icon = [&](int metricX, int metricY) {
                return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconId), IMAGE_ICON,
                                                     GetSystemMetrics(metricX),
                                                     GetSystemMetrics(metricY), LR_SHARED));
            };
            windowClass.hIcon = icon(SM_CXICON, SM_CYICON);
            windowClass.hIconSm = icon(SM_CXSMICON, SM_CYSMICON);
        }
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = className;
        RegisterClassExW(&windowClass);
    }

    // A top-level window whose client area has the given size, its frame measured at the
    // resolution the sizes are for, placed where the system places new windows, with its menu
    // bar (or none) from the start.
    HWND createTopLevel(HINSTANCE instance, const wchar_t* className, const wchar_t* caption,
                        DWORD style, DWORD exStyle, HMENU menu, int clientWidth, int clientHeight,
                        HWND owner, int dpi) {
        const RECT outer =
            Dpi::outerRect({0, 0, clientWidth, clientHeight}, style, menu != nullptr, exStyle, dpi);
        return CreateWindowExW(exStyle, className, caption, style, CW_USEDEFAULT, CW_USEDEFAULT,
                               outer.right - outer.left, outer.bottom - outer.top, owner, menu,
                               instance, static_cast<Derived*>(this));
    }

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        Derived* self = nullptr;
        if (message == WM_NCCREATE) {
            self = static_cast<Derived*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            self->window_ = window;
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        } else {
            self = reinterpret_cast<Derived*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        }
        if (self == nullptr) {
            return DefWindowProcW(window, message, wParam, lParam);
        }
        LRESULT result = 0;
        if (!FailureGuard::run([&] { result = self->handleMessage(message, wParam, lParam); },
                               [self](const std::wstring& failure) { self->fail(failure); })) {
            result = message == WM_CREATE ? -1 : 0;  // a window that failed at its start goes
        }
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            self->window_ = nullptr;
            if constexpr (requires { self->afterNcDestroy(window); }) {
                self->afterNcDestroy(window);
            }
        }
        return result;
    }

    HWND window_ = nullptr;
};

}  // namespace honokaze::win32
