#include "win32/app/AppLifetime.h"

#include <algorithm>
#include <utility>

namespace honokaze::win32 {

AppLifetime::AppLifetime(std::function<void()> onEnd, FailureHandler onFailure)
    : onEnd_(std::move(onEnd)), onFailure_(std::move(onFailure)) {}

void AppLifetime::opened(HWND window) {
    windows_.push_back(window);
}

void AppLifetime::closed(HWND window) {
    const auto found = std::find(windows_.begin(), windows_.end(), window);
    if (found == windows_.end()) {
        return;
    }
    windows_.erase(found);
    if (windows_.empty() && onEnd_) {
        onEnd_();
    }
}

void AppLifetime::closeAll() {
    // Newest first, so that owned windows go before their owners.
    while (!windows_.empty()) {
        const HWND window = windows_.back();
        DestroyWindow(window);
        if (!windows_.empty() && windows_.back() == window) {
            closed(window);  // destroyed without telling us
        }
    }
}

void AppLifetime::fail(const std::wstring& message) {
    failing_ = true;
    // The message belongs to a window on screen, so that it stays in front of the program; a
    // failure before the main window first shows has none.
    const auto shown = std::find_if(windows_.begin(), windows_.end(),
                                    [](HWND window) { return IsWindowVisible(window) != FALSE; });
    onFailure_(shown != windows_.end() ? *shown : nullptr, message);
}

}  // namespace honokaze::win32
