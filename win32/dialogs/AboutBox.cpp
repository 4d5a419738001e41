#include "win32/dialogs/AboutBox.h"

#include <cstdlib>
#include <utility>

#include "core/layout/Twips.h"
#include "core/layout/TwipsRect.h"
#include "resource.h"
#include "win32/common/Captions.h"
#include "win32/common/ChildControl.h"
#include "win32/common/IconResource.h"
#include "win32/common/JapaneseFont.h"

namespace honokaze::win32 {

namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr int kClientWidth = 4680;
constexpr int kClientHeight = 2535;
constexpr int kIconPixels = 32;  // the icon at its own size, never stretched

constexpr TwipsRect kLabel1{1080, 480, 3495, 255};
constexpr TwipsRect kLabel2{1080, 840, 3375, 255};
constexpr TwipsRect kLabel3{1080, 1200, 3375, 255};
constexpr TwipsRect kCmdOk{1080, 1680, 2775, 495};
constexpr TwipsRect kImage1{240, 360, 480, 480};

// The box that is open; it owns itself from WM_NCCREATE to WM_NCDESTROY.
AboutBox* openBox = nullptr;

}  // namespace

AboutBox::AboutBox(HINSTANCE instance, WindowLifetime& lifetime, int dpi)
    : instance_(instance), lifetime_(lifetime), dpi_(dpi) {}

HWND AboutBox::window() {
    return openBox != nullptr ? openBox->window_ : nullptr;
}

bool AboutBox::translateMessage(MSG& message) {
    const HWND box = window();
    if (box == nullptr || (message.hwnd != box && !IsChild(box, message.hwnd))) {
        return false;
    }
    return IsDialogMessageW(box, &message) != FALSE;
}

void AboutBox::showOrActivate(HINSTANCE instance, WindowLifetime& lifetime, int dpi) {
    if (const HWND box = window()) {
        ShowWindow(box, SW_SHOWNORMAL);
        SetForegroundWindow(box);
        SetActiveWindow(box);
        BringWindowToTop(box);
        return;
    }
    registerClass(instance, kClassName);
    auto* box = new AboutBox(instance, lifetime, dpi);
    openBox = box;  // the box owns itself until its window is gone
    if (box->createTopLevel(instance, kClassName, Captions::kForm3, kStyle, kExStyle, nullptr,
                            Twips::toPixels(kClientWidth, dpi), Twips::toPixels(kClientHeight, dpi),
                            nullptr) == nullptr) {
        if (openBox == box && box->window_ == nullptr) {
            openBox = nullptr;
            delete box;  // never got a window
        }
        return;
    }
    ShowWindow(box->window_, SW_SHOWNORMAL);
    SetForegroundWindow(box->window_);
    SetFocus(GetDlgItem(box->window_, cmdOkId));
}

void AboutBox::afterNcDestroy(HWND gone) {
    if (openBox == this) {
        openBox = nullptr;
    }
    WindowLifetime& lifetime = lifetime_;
    delete this;
    lifetime.closed(gone);  // may end the program when the main window has gone already
}

LRESULT AboutBox::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            if (!onCreate()) {
                return -1;
            }
            lifetime_.opened(window_);
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == cmdOkId && HIWORD(wParam) == BN_CLICKED) {
                DestroyWindow(window_);
            }
            return 0;
        case WM_ACTIVATE:
            // OK is the one control that takes the keyboard: it has it whenever the box is
            // active, also when the box is brought to the front again, so Enter and Space
            // close it.
            if (LOWORD(wParam) != WA_INACTIVE) {
                SetFocus(GetDlgItem(window_, cmdOkId));
                return 0;
            }
            break;
        case DM_GETDEFID:
            // Neither default nor cancel button: Enter presses OK only while it has the focus.
            if (GetFocus() == GetDlgItem(window_, cmdOkId)) {
                return MAKELRESULT(cmdOkId, DC_HASDEFID);
            }
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

bool AboutBox::onCreate() {
    // No font of its own: the system's message font, as any window shows by default.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    font_.reset(CreateFontIndirectW(&metrics.lfMessageFont));

    auto create = [this](const wchar_t* className, const wchar_t* text, DWORD style, int id,
                         const TwipsRect& place, HFONT font) {
        return ChildControl::create(window_, instance_, className, text, style, 0, id, place, dpi_,
                                    font);
    };
    // Each label is one line, never wrapped.
    constexpr DWORD kLabel = SS_LEFTNOWORDWRAP | SS_NOPREFIX;
    const struct {
        const wchar_t* text;
        int id;
        const TwipsRect& place;
    } labels[] = {{Captions::kNameAndVersion, Label1Id, kLabel1},
                  {Captions::kNoticeLine1, Label2Id, kLabel2},
                  {Captions::kNoticeLine2, Label3Id, kLabel3}};
    for (const auto& label : labels) {
        create(L"STATIC", label.text, kLabel, label.id, label.place,
               fittingFont(metrics.lfMessageFont, label.text, label.place));
    }
    create(L"BUTTON", Captions::kOk, BS_PUSHBUTTON | WS_TABSTOP, cmdOkId, kCmdOk, font_.get());
    const HWND image =
        create(L"STATIC", nullptr, SS_ICON | SS_REALSIZEIMAGE, Image1Id, kImage1, font_.get());

    // The 32 x 32 image in 256 colours, as the window's icon was drawn, whatever the screen.
    icon_ = IconResource::load(instance_, IDI_HONOKAZE, kIconPixels, 8);
    if (icon_) {
        SendMessageW(image, STM_SETICON, reinterpret_cast<WPARAM>(icon_.get()), 0);
        SetWindowPos(image, nullptr, 0, 0, Twips::toPixels(kImage1.width, dpi_),
                     Twips::toPixels(kImage1.height, dpi_),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return GetDlgItem(window_, cmdOkId) != nullptr;
}

HFONT AboutBox::fittingFont(const LOGFONTW& base, const wchar_t* text, const TwipsRect& place) {
    // A substitute face may draw the line wider than its label: the label then gets the same
    // face just small enough, so that all of it shows on its one line.
    const int width = Twips::toPixels(place.width, dpi_);
    if (JapaneseFont::textWidth(font_.get(), text) <= width) {
        return font_.get();
    }
    LOGFONTW smaller = base;
    const int step = base.lfHeight < 0 ? 1 : -1;  // towards smaller, whichever sign it has
    unique_hfont font;
    do {
        smaller.lfHeight += step;
        font.reset(CreateFontIndirectW(&smaller));
    } while (font && std::abs(smaller.lfHeight) > 6 &&
             JapaneseFont::textWidth(font.get(), text) > width);
    if (!font) {
        return font_.get();
    }
    fittedFonts_.push_back(std::move(font));
    return fittedFonts_.back().get();
}

}  // namespace honokaze::win32
