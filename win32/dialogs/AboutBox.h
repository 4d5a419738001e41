#pragma once

#include <windows.h>

#include <map>
#include <string>

#include "core/layout/TwipsRect.h"
#include "win32/common/UniqueHandles.h"
#include "win32/common/WindowBase.h"
#include "win32/common/WindowLifetime.h"

namespace honokaze::win32 {

// Form3, "バージョン情報": the program's icon, name and version and the maker's notice. Modeless
// and without an owner: the main window stays usable and may come in front of it. There is
// only ever one box; choosing it again brings the same box to the front. It counts among the
// program's open windows, and a failure in it ends the program, through the lifetime.
class AboutBox : public WindowBase<AboutBox> {
public:
    static constexpr const wchar_t* kClassName = L"HonokazeAbout";
    enum ControlId : int { Label1Id = 401, Label2Id, Label3Id, cmdOkId, Image1Id };

    // Opens the box, or brings the open one to the front and activates it.
    static void showOrActivate(HINSTANCE instance, WindowLifetime& lifetime, int dpi);
    // The open box, or nullptr.
    static HWND window();
    // The message loop's hook for the box's keys (Tab, Enter, Space).
    static bool translateMessage(MSG& message);

    AboutBox(const AboutBox&) = delete;
    AboutBox& operator=(const AboutBox&) = delete;

private:
    AboutBox(HINSTANCE instance, WindowLifetime& lifetime, int dpi);

    friend class WindowBase<AboutBox>;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void afterNcDestroy(HWND gone);
    void fail(const std::wstring& message) { lifetime_.fail(message); }
    bool onCreate();
    // The controls' fonts at the box's resolution, by control id.
    std::map<int, unique_hfont> createFonts() const;
    // Its monitor has another resolution now; suggested is its new outer rectangle.
    void onDpiChanged(int dpi, const RECT& suggested);

    HINSTANCE instance_;
    WindowLifetime& lifetime_;
    int dpi_;
    std::map<int, unique_hfont> fonts_;
    unique_hicon icon_;
};

}  // namespace honokaze::win32
