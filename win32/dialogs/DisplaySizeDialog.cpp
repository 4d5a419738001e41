#include "win32/dialogs/DisplaySizeDialog.h"

#include <utility>

#include "core/layout/Twips.h"
#include "core/layout/TwipsRect.h"
#include "win32/common/Captions.h"
#include "win32/common/ChildControl.h"
#include "win32/common/JapaneseFont.h"

namespace honokaze::win32 {

namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr int kClientWidth = 4680;
constexpr int kClientHeight = 2025;
constexpr int kFontSize = 1125;  // 11.25 points

// In the Tab key's order: one group of two option buttons, then OK.
constexpr struct {
    int id;
    const wchar_t* caption;
    DWORD style;
    TwipsRect place;
} kControls[] = {
    {DisplaySizeDialog::opt800Id,
     Captions::kOpt800,
     BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP,
     {600, 360, 3615, 375}},
    {DisplaySizeDialog::opt1024Id, Captions::kOpt1024, BS_AUTORADIOBUTTON, {600, 840, 3735, 375}},
    {DisplaySizeDialog::cmdOkId,
     Captions::kOk,
     BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP,
     {1320, 1440, 2055, 495}},
};

}  // namespace

DisplaySizeDialog::DisplaySizeDialog(HINSTANCE instance, HWND owner, int dpi, std::wstring fontFace,
                                     WindowLifetime& lifetime, Apply apply)
    : instance_(instance),
      owner_(owner),
      dpi_(dpi),
      fontFace_(std::move(fontFace)),
      lifetime_(lifetime),
      apply_(std::move(apply)) {}

DisplaySizeDialog::~DisplaySizeDialog() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

void DisplaySizeDialog::run() {
    registerClass(instance_, kClassName);
    createTopLevel(instance_, kClassName, Captions::kForm4, kStyle, kExStyle, nullptr,
                   Twips::toPixels(kClientWidth, dpi_), Twips::toPixels(kClientHeight, dpi_),
                   owner_, dpi_);
    if (window_ == nullptr) {
        return;
    }
    // Load: the dialog opens on the small layout, whatever the window has now.
    SendMessageW(control(opt800Id), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(control(opt1024Id), BM_SETCHECK, BST_UNCHECKED, 0);

    // Modal to the main window, in a loop of our own so that the main window's ticks go on.
    ownerWasEnabled_ = owner_ != nullptr && IsWindowEnabled(owner_);
    if (ownerWasEnabled_) {
        EnableWindow(owner_, FALSE);
    }
    ShowWindow(window_, SW_SHOW);
    SetFocus(control(opt800Id));
    MSG message;
    while (window_ != nullptr) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) {
                PostQuitMessage(static_cast<int>(message.wParam));  // for the program's own loop
            }
            break;
        }
        if (window_ != nullptr && IsDialogMessageW(window_, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (window_ != nullptr) {
        close();  // the program is quitting
    }
}

void DisplaySizeDialog::close() {
    // The owner takes input again before the dialog goes: a window destroyed while its owner
    // is still disabled hands the activation to nobody, and the keyboard would be left nowhere.
    if (ownerWasEnabled_ && IsWindow(owner_)) {
        EnableWindow(owner_, TRUE);
    }
    ownerWasEnabled_ = false;
    DestroyWindow(window_);
}

LRESULT DisplaySizeDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            return onCreate() ? 0 : -1;
        case WM_COMMAND:
            // Enter and Esc arrive as IDOK and IDCANCEL: there is no default and no cancel
            // button, so only OK itself applies and closes.
            if (LOWORD(wParam) == cmdOkId && HIWORD(wParam) == BN_CLICKED &&
                IsWindowEnabled(control(cmdOkId))) {
                onOk();
            }
            return 0;
        case DM_GETDEFID:
            // Enter presses OK only while OK has the focus.
            if (GetFocus() == control(cmdOkId)) {
                return MAKELRESULT(cmdOkId, DC_HASDEFID);
            }
            return 0;
        case WM_DPICHANGED:
            onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_CLOSE:
            // The close box applies nothing.
            close();
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

bool DisplaySizeDialog::onCreate() {
    font_ = JapaneseFont::create(fontFace_, kFontSize, dpi_, false);
    for (const auto& c : kControls) {
        ChildControl::create(window_, instance_, L"BUTTON", c.caption, c.style, 0, c.id, c.place,
                             dpi_, font_.get());
    }
    return control(cmdOkId) != nullptr;
}

void DisplaySizeDialog::onDpiChanged(int dpi, const RECT& suggested) {
    dpi_ = dpi;
    unique_hfont font = JapaneseFont::create(fontFace_, kFontSize, dpi_, false);
    for (const auto& c : kControls) {
        ChildControl::place(control(c.id), c.place, dpi_);
        SendMessageW(control(c.id), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    }
    font_ = std::move(font);  // the old one goes once no control holds it
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void DisplaySizeDialog::onOk() {
    const bool small = SendMessageW(control(opt800Id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    const auto size =
        small ? DisplayLayout::Size::Screen800x600 : DisplayLayout::Size::Screen1024x768;
    for (const DisplayLayout::Step& step : DisplayLayout::steps(size)) {
        apply_(step);
    }
    close();
}

}  // namespace honokaze::win32
