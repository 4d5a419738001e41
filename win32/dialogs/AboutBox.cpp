#include "win32/dialogs/AboutBox.h"

#include <map>
#include <utility>

#include "core/layout/Twips.h"
#include "core/layout/TwipsRect.h"
#include "resource.h"
#include "win32/common/Captions.h"
#include "win32/common/ChildControl.h"
#include "win32/common/Dpi.h"
#include "win32/common/FittingFont.h"
#include "win32/common/IconResource.h"

namespace honokaze::win32 {

namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr int kClientWidth = 4680;
constexpr int kClientHeight = 2535;
constexpr int kIconPixels = 32;  // the icon at its own size, never stretched

constexpr int kSmallestFont = 450;  // hundredths of a point: 6 pixels at 96 dots per inch

constexpr struct {
    int id;
    const wchar_t* text;
    TwipsRect place;
} kLabels[] = {{AboutBox::Label1Id, Captions::kNameAndVersion, {1080, 480, 3495, 255}},
               {AboutBox::Label2Id, Captions::kNoticeLine1, {1080, 840, 3375, 255}},
               {AboutBox::Label3Id, Captions::kNoticeLine2, {1080, 1200, 3375, 255}}};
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
                            nullptr, dpi) == nullptr) {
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
        case WM_DPICHANGED:
            onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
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
    fonts_ = createFonts();
    auto create = [this](const wchar_t* className, const wchar_t* text, DWORD style, int id,
                         const TwipsRect& place) {
        const auto font = fonts_.find(id);
        return ChildControl::create(window_, instance_, className, text, style, 0, id, place, dpi_,
                                    font != fonts_.end() ? font->second.get() : nullptr);
    };
    // Each label is one line, never wrapped.
    for (const auto& label : kLabels) {
        create(L"STATIC", label.text, SS_LEFTNOWORDWRAP | SS_NOPREFIX, label.id, label.place);
    }
    create(L"BUTTON", Captions::kOk, BS_PUSHBUTTON | WS_TABSTOP, cmdOkId, kCmdOk);
    const HWND image = create(L"STATIC", nullptr, SS_ICON | SS_REALSIZEIMAGE, Image1Id, kImage1);

    // The 32 x 32 image in 256 colours, as the window's icon was drawn, whatever the screen.
    icon_ = IconResource::load(instance_, IDI_HONOKAZE, kIconPixels, 8);
    if (icon_) {
        SendMessageW(image, STM_SETICON, reinterpret_cast<WPARAM>(icon_.get()), 0);
        ChildControl::place(image, kImage1, dpi_);  // the icon resized the control to its own
    }
    return GetDlgItem(window_, cmdOkId) != nullptr;
}

std::map<int, unique_hfont> AboutBox::createFonts() const {
    // No font of its own: the system's message font at the box's resolution, as any window
    // shows by default. A substitute face may draw a line wider than its label: the label then
    // gets the same face just small enough, so that all of it shows on its one line.
    const LOGFONTW message = Dpi::nonClientMetrics(dpi_).lfMessageFont;
    std::map<int, unique_hfont> fonts;
    for (const auto& label : kLabels) {
        fonts[label.id] =
            FittingFont::create(message, label.text, Twips::toPixels(label.place.width, dpi_),
                                Twips::pointsToPixels(kSmallestFont, dpi_));
    }
    fonts[cmdOkId] = unique_hfont(CreateFontIndirectW(&message));
    return fonts;
}

void AboutBox::onDpiChanged(int dpi, const RECT& suggested) {
    dpi_ = dpi;
    std::map<int, unique_hfont> oldFonts = std::exchange(fonts_, createFonts());
    for (const auto& label : kLabels) {
        ChildControl::place(GetDlgItem(window_, label.id), label.place, dpi_);
    }
    ChildControl::place(GetDlgItem(window_, cmdOkId), kCmdOk, dpi_);
    ChildControl::place(GetDlgItem(window_, Image1Id), kImage1, dpi_);
    for (const auto& [id, font] : fonts_) {
        SendMessageW(GetDlgItem(window_, id), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()),
                     TRUE);
    }
    oldFonts.clear();  // only now that no control holds one
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace honokaze::win32
