/*
 * Answers questions about resolution and window measures through user32's per-monitor functions
 * where they exist, and through the older system-wide ones where they do not. The function
 * pointers are looked up once, on first use, and shared by all the methods. Each pointer is tested
 * by itself, so a system that has just some of the functions still uses those. In the older
 * branches the dpi argument has no effect.
 */
#include "win32/common/Dpi.h"

#include "win32/common/UniqueHandles.h"

namespace honokaze::win32 {

namespace {

// The per-monitor functions of user32, or nullptr where the system has none.
struct PerMonitorFunctions {
    decltype(&::GetDpiForSystem) dpiForSystem = nullptr;
    decltype(&::GetDpiForWindow) dpiForWindow = nullptr;
    decltype(&::AdjustWindowRectExForDpi) adjustWindowRect = nullptr;
    decltype(&::GetSystemMetricsForDpi) systemMetrics = nullptr;
    decltype(&::SystemParametersInfoForDpi) systemParameters = nullptr;
};

template <typename Function>
void lookUp(HMODULE user32, const char* name, Function& function) {
    // Function is deduced from the field passed in, so the signature is the SDK's own. A name
    // user32 lacks leaves nullptr, which the methods test for.
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

const PerMonitorFunctions& perMonitor() {
    static const PerMonitorFunctions functions = [] {
        PerMonitorFunctions found;
        // user32 is loaded in every process that has a window.
        if (const HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
            lookUp(user32, "GetDpiForSystem", found.dpiForSystem);
            lookUp(user32, "GetDpiForWindow", found.dpiForWindow);
            lookUp(user32, "AdjustWindowRectExForDpi", found.adjustWindowRect);
            lookUp(user32, "GetSystemMetricsForDpi", found.systemMetrics);
            lookUp(user32, "SystemParametersInfoForDpi", found.systemParameters);
        }
        return found;
    }();
    return functions;
}

}  // namespace

int Dpi::ofSystem() {
    if (perMonitor().dpiForSystem != nullptr) {
        return static_cast<int>(perMonitor().dpiForSystem());
    }
    WindowDc screen(nullptr);
    return GetDeviceCaps(screen.get(), LOGPIXELSX);
}

int Dpi::ofWindow(HWND window) {
    if (perMonitor().dpiForWindow != nullptr) {
        // GetDpiForWindow gives 0 for an invalid handle; the system's resolution then stands in.
        if (const UINT dpi = perMonitor().dpiForWindow(window); dpi != 0) {
            return static_cast<int>(dpi);
        }
    }
    return ofSystem();
}

RECT Dpi::outerRect(const RECT& client, DWORD style, bool menu, DWORD exStyle, int dpi) {
    // The rectangle grows outwards from the client area: with an 8 pixel frame, a left edge of 0
    // becomes -8 and a right edge of 800 becomes 808. The window's width is therefore right minus
    // left, not right. The menu bar is counted as one row, even if it would wrap.
    RECT outer = client;
    if (perMonitor().adjustWindowRect != nullptr) {
        perMonitor().adjustWindowRect(&outer, style, menu ? TRUE : FALSE, exStyle,
                                      static_cast<UINT>(dpi));
    } else {
        AdjustWindowRectEx(&outer, style, menu ? TRUE : FALSE, exStyle);
    }
    return outer;
}

int Dpi::systemMetric(int index, int dpi) {
    if (perMonitor().systemMetrics != nullptr) {
        return perMonitor().systemMetrics(index, static_cast<UINT>(dpi));
    }
    return GetSystemMetrics(index);
}

NONCLIENTMETRICSW Dpi::nonClientMetrics(int dpi) {
    NONCLIENTMETRICSW metrics{};
    // The size must be set before the call, as the system tells the structure's version by it.
    metrics.cbSize = sizeof metrics;
    const auto forDpi = perMonitor().systemParameters;
    // A refused call falls back as well, to the metrics at the system's own resolution.
    if (forDpi == nullptr ||
        !forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi))) {
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    }
    return metrics;
}

}  // namespace honokaze::win32
