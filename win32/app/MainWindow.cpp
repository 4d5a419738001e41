#include "win32/app/MainWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/app/Messages.h"
#include "core/data/AppError.h"
#include "core/layout/MainFormLayout.h"
#include "core/layout/Twips.h"
#include "resource.h"
#include "win32/app/ControlId.h"
#include "win32/app/LocaleNumberFormat.h"
#include "win32/app/MainControls.h"
#include "win32/common/Captions.h"
#include "win32/common/ChildControl.h"
#include "win32/common/Dpi.h"
#include "win32/common/FailureGuard.h"
#include "win32/common/FittingFont.h"
#include "win32/common/InputMethod.h"
#include "win32/common/JapaneseFont.h"
#include "win32/common/ModalMessage.h"
#include "win32/common/SystemError.h"
#include "win32/common/WindowIcons.h"
#include "win32/dialogs/AboutBox.h"
#include "win32/dialogs/DisplaySizeDialog.h"

namespace honokaze::win32 {

namespace {

constexpr DWORD kWindowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;
constexpr int kEditMargin = 1;            // pixels either side of an edit's text
constexpr int kSmallestFittedFont = 800;  // hundredths of a point

using Kind = MainControls::Kind;

bool isPushButton(int id) {
    const MainControls::Control* control = MainControls::control(id);
    return control != nullptr && control->kind == Kind::PushButton;
}

// What the system could not make (a window, a menu, a table of keys), with the system's reason
// where it gave one (a window refused by a control of its own gives none).
AppError notCreated(const wchar_t* what, DWORD error) {
    return AppError(Captions::notCreated(
        what, error != ERROR_SUCCESS ? SystemError::describe(error) : std::wstring()));
}

[[noreturn]] void throwNotCreated(const wchar_t* what) {
    throw notCreated(what, GetLastError());
}

// The picture area: a static control of a class of its own whose windows have their own DC
// (CS_OWNDC), which stays valid for the window's life and may be kept, so that painting a
// frame costs no DC to get and release.
constexpr const wchar_t* kPictureAreaClass = L"HonokazePictureArea";

void registerPictureAreaClass(HINSTANCE instance) {
    WNDCLASSEXW area{};
    area.cbSize = sizeof area;
    if (GetClassInfoExW(instance, kPictureAreaClass, &area)) {
        return;
    }
    if (!GetClassInfoExW(nullptr, L"STATIC", &area)) {
        throwNotCreated(Captions::kWindow);
    }
    area.style |= CS_OWNDC;
    area.hInstance = instance;
    area.lpszClassName = kPictureAreaClass;
    if (RegisterClassExW(&area) == 0) {
        throwNotCreated(Captions::kWindow);
    }
}

// The window class, styles and extended styles a kind of control is made with.
struct KindStyle {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

KindStyle styleOf(Kind kind) {
    switch (kind) {
        case Kind::Picture:
            return {kPictureAreaClass, SS_OWNERDRAW | WS_BORDER, 0};
        case Kind::Label:
            return {L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0};  // one line, never wrapped
        case Kind::PushButton:
            return {L"BUTTON", BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP, 0};
        case Kind::Edit:
            return {L"EDIT", ES_RIGHT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
        case Kind::Slider:
            return {L"SCROLLBAR", SBS_HORZ | WS_TABSTOP, 0};
    }
    return {L"STATIC", 0, 0};
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, std::wstring programFolder, WindowLifetime& lifetime)
    : MainWindow(instance, std::move(programFolder), lifetime, System{}) {}

MainWindow::MainWindow(HINSTANCE instance, std::wstring programFolder, WindowLifetime& lifetime,
                       System system)
    : instance_(instance),
      programFolder_(std::move(programFolder)),
      lifetime_(lifetime),
      system_(system),
      controller_(std::make_unique<GameController>(
          *this, files_, decoder_, PathRules(programFolder_), LocaleNumberFormat::user(), clock_)) {
}

MainWindow::~MainWindow() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

bool MainWindow::create() {
    registerClass(instance_, kClassName, IDI_HONOKAZE);
    dpi_ = Dpi::ofSystem();  // until the window knows its monitor
    // The menu bar comes with the window: attached later, it would make the frame be worked out
    // again.
    unique_hmenu bar;
    if (!guarded([&] {
            registerPictureAreaClass(instance_);
            bar = buildMenu();
        })) {
        return false;
    }
    SetLastError(ERROR_SUCCESS);
    createTopLevel(instance_, kClassName, Messages::kAppTitle, kWindowStyle, kWindowExStyle,
                   bar.get(), px(MainFormLayout::kClientWidth), px(MainFormLayout::kClientHeight),
                   nullptr, dpi_);
    const DWORD error = GetLastError();
    if (window_ != nullptr || !IsMenu(bar.get())) {
        (void)bar.release();  // the window destroys its menu, also one destroyed while created
    }
    if (window_ == nullptr) {
        if (!lifetime_.failing()) {  // else WM_CREATE failed, and said why
            fail(notCreated(Captions::kWindow, error).message());
        }
        return false;
    }
    // Placed on a monitor of another resolution than the system's, it takes that one at once,
    // its top-left corner where the system put it.
    if (const int monitorDpi = Dpi::ofWindow(window_); monitorDpi != dpi_) {
        const auto at = [monitorDpi](int twips) { return Twips::toPixels(twips, monitorDpi); };
        RECT outer = Dpi::outerRect(
            {0, 0, at(MainFormLayout::kClientWidth), at(MainFormLayout::kClientHeight)},
            kWindowStyle, true, kWindowExStyle, monitorDpi);
        RECT now;
        GetWindowRect(window_, &now);
        OffsetRect(&outer, now.left - outer.left, now.top - outer.top);
        if (!guarded([&] { onDpiChanged(monitorDpi, outer); })) {
            return false;
        }
    }
    return guarded([this] { controller_->load(); });
}

void MainWindow::show(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    for (const MainControls::Control& row : MainControls::controls()) {
        if (MainControls::takesFocus(row) && IsWindowEnabled(control(row.id))) {
            SetFocus(control(row.id));
            SendMessageW(control(row.id), EM_SETSEL, 0, -1);  // as the Tab key would
            break;
        }
    }
}

bool MainWindow::translateMessage(MSG& message) {
    if (window_ == nullptr || (message.hwnd != window_ && !IsChild(window_, message.hwnd))) {
        return false;
    }
    if (accelerators_ && TranslateAcceleratorW(window_, accelerators_.get(), &message)) {
        return true;
    }
    return IsDialogMessageW(window_, &message) != FALSE;
}

LRESULT MainWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            return onCreate() ? 0 : -1;
        case WM_COMMAND:
            onCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_HSCROLL:
            if (reinterpret_cast<HWND>(lParam) == control(HScroll1Id)) {
                onHScroll(LOWORD(wParam), HIWORD(wParam));
            }
            return 0;
        case TimerATickMessage:
            if (wParam == TimerAId && lParam != 0) {
                // The timer's wait failed, and its worker has ended.
                fail(AppError(
                         Captions::timerStopped(SystemError::describe(static_cast<DWORD>(lParam))))
                         .message());
            } else if (wParam == TimerAId) {
                onTick(true);
            }
            return 0;
        case WM_TIMER:
            // A tick sent from elsewhere, as SetTimer's would come: it plays like one of
            // TimerA's but is not the timer's to count.
            if (wParam == TimerAId) {
                onTick(false);
            }
            return 0;
        case WM_PAINT:
            onPaint();
            return 0;
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item.CtlID == static_cast<UINT>(Image1Id)) {
                onDrawPicture(item);
                return TRUE;
            }
            break;
        }
        case WM_DPICHANGED:
            onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_GETMINMAXINFO:
            onGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
            return 0;
        case DM_GETDEFID:
            // Enter presses the push button that has the focus, otherwise Next.
            return MAKELRESULT(defaultButton(), DC_HASDEFID);
        case WM_ACTIVATE:
            if (onActivate(LOWORD(wParam) != WA_INACTIVE)) {
                return 0;
            }
            break;
        case WM_DESTROY:
            pictureDc_.reset();
            if (timer_) {
                timer_->stop();
            }
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

bool MainWindow::onCreate() {
    fontFace_ = JapaneseFont::chooseFace();
    fonts_ = createFonts();
    createControls();
    menu_ = GetMenu(window_);
    createAccelerators();
    timer_ = std::make_unique<WindowTimer>(window_, TimerATickMessage, TimerAId);
    lifetime_.opened(window_);
    return menu_ != nullptr && control(cmdTestId) != nullptr;
}

std::map<int, unique_hfont> MainWindow::createFonts() const {
    std::map<int, unique_hfont> fonts;
    for (const MainControls::Control& row : MainControls::controls()) {
        if (row.fontSize != 0) {
            fonts[row.id] = fontFor(row);
        }
    }
    return fonts;
}

unique_hfont MainWindow::fontFor(const MainControls::Control& row) const {
    const LOGFONTW wanted = JapaneseFont::describe(fontFace_, row.fontSize, dpi_, true);
    if (row.mustFit == nullptr) {
        return unique_hfont(CreateFontIndirectW(&wanted));
    }
    // A substitute face may draw wider than the face the layout was made for: where the text
    // would not show whole, the control's font shrinks just enough.
    const int edges =
        row.kind == Kind::Edit ? 2 * Dpi::systemMetric(SM_CXEDGE, dpi_) + 2 * kEditMargin : 0;
    const int width = px(MainControls::place(row, layout_).width) - edges;
    return FittingFont::create(wanted, row.mustFit, width,
                               Twips::pointsToPixels(kSmallestFittedFont, dpi_));
}

void MainWindow::setFont(const MainControls::Control& row, HWND created) const {
    SendMessageW(created, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.at(row.id).get()), TRUE);
    if (row.kind == Kind::Edit) {
        // Large digits need the whole box: "100" must show in full. A new font puts the
        // margins back to the font's, so they are set after it.
        SendMessageW(created, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                     MAKELPARAM(kEditMargin, kEditMargin));
    }
}

void MainWindow::createControls() {
    for (const MainControls::Control& row : MainControls::controls()) {
        const KindStyle kind = styleOf(row.kind);
        const HWND created = ChildControl::create(window_, instance_, kind.className, row.caption,
                                                  kind.style | row.style, kind.exStyle, row.id,
                                                  MainControls::place(row, layout_), dpi_, nullptr);
        if (row.fontSize != 0) {
            setFont(row, created);
        }
        if (row.kind == Kind::Edit) {
            SendMessageW(created, EM_SETLIMITTEXT, static_cast<WPARAM>(row.maxTyped), 0);
        } else if (row.kind == Kind::Slider) {
            SCROLLINFO range{};
            range.cbSize = sizeof range;
            range.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
            range.nMin = kSliderMin;
            range.nMax = kSliderMax;
            range.nPage = 0;
            range.nPos = GameController::kStartSpeed;
            SetScrollInfo(created, SB_CTL, &range, TRUE);
        } else if (row.kind == Kind::Picture) {
            pictureArea_ = created;
        }
    }
}

unique_hmenu MainWindow::buildMenu() const {
    // "動作(&A)..." of the Settings menu is hidden and disabled for good; a Win32 menu has no
    // hidden entries, so it is simply not there.
    unique_hmenu bar(system_.createMenu());
    if (!bar) {
        throwNotCreated(Captions::kMenu);
    }
    for (const auto menu : {MainControls::Menu::File, MainControls::Menu::Settings,
                            MainControls::Menu::Game, MainControls::Menu::Help}) {
        unique_hmenu popup(system_.createPopupMenu());
        if (!popup) {
            throwNotCreated(Captions::kMenu);
        }
        for (const MainControls::MenuEntry& entry : MainControls::menuEntries()) {
            if (entry.menu != menu) {
                continue;
            }
            const BOOL appended =
                entry.id == 0 ? system_.appendMenu(popup.get(), MF_SEPARATOR, 0, nullptr)
                              : system_.appendMenu(popup.get(), MF_STRING,
                                                   static_cast<UINT_PTR>(entry.id), entry.caption);
            if (!appended) {
                throwNotCreated(Captions::kMenu);
            }
        }
        if (!system_.appendMenu(bar.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(popup.get()),
                                MainControls::menuCaption(menu))) {
            throwNotCreated(Captions::kMenu);
        }
        (void)popup.release();  // the bar's now, destroyed with it
    }
    return bar;
}

void MainWindow::createAccelerators() {
    std::vector<ACCEL> keys;
    for (const MainControls::MenuEntry& entry : MainControls::menuEntries()) {
        if (entry.shortcut != 0) {
            keys.push_back(
                {FVIRTKEY, static_cast<WORD>(entry.shortcut), static_cast<WORD>(entry.id)});
        }
    }
    accelerators_.reset(system_.createAcceleratorTable(keys.data(), static_cast<int>(keys.size())));
    if (!accelerators_) {
        throwNotCreated(Captions::kShortcutKeys);
    }
}

void MainWindow::onCommand(int id, int code) {
    if (const MainControls::MenuEntry* entry = MainControls::menuEntry(id)) {
        onMenuCommand(*entry, code == 1);
        return;
    }
    if (!isPushButton(id)) {
        return;
    }
    if (code == BN_SETFOCUS || code == BN_KILLFOCUS) {
        showDefaultButton();
        return;
    }
    // A disabled button cannot be pressed, whatever message claims it was.
    if (code == BN_CLICKED && IsWindowEnabled(control(id))) {
        const auto onClick = MainControls::control(id)->onClick;
        guarded([this, onClick] { (controller_.get()->*onClick)(); });
    }
}

void MainWindow::showDefaultButton() {
    // Like a dialog: the focused push button shows as the default, else Next does.
    const int defaultId = defaultButton();
    for (const MainControls::Control& row : MainControls::controls()) {
        if (row.kind == Kind::PushButton) {
            SendMessageW(control(row.id), BM_SETSTYLE,
                         row.id == defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
        }
    }
}

void MainWindow::onMenuCommand(const MainControls::MenuEntry& entry, bool fromAccelerator) {
    // A shortcut acts only while its entry is enabled.
    if (fromAccelerator && !menuEntryEnabled(entry.id)) {
        return;
    }
    if (fromAccelerator) {
        // A key the input method let through while it still composes: the command reads the
        // box as the user sees it.
        InputMethod::confirmComposition(GetFocus());
    }
    if (entry.onChoose != nullptr) {
        guarded([this, &entry] { (controller_.get()->*entry.onChoose)(); });
        return;
    }
    switch (entry.id) {
        case mnuExitId:
            timer_->stop();
            lifetime_.closeAll();
            break;
        case mnuViewId: {
            DisplaySizeDialog dialog(
                instance_, window_, dpi_, fontFace_, lifetime_,
                [this](const DisplayLayout::Step& step) { applyLayoutStep(step); });
            dialog.run();
            break;
        }
        case mnuVarId:
            AboutBox::showOrActivate(instance_, lifetime_, dpi_);
            break;
        default:
            break;
    }
}

void MainWindow::onHScroll(int request, int thumbPosition) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(control(HScroll1Id), SB_CTL, &info);
    int value = info.nPos;
    switch (request) {
        case SB_LINELEFT:
        case SB_PAGELEFT:
            --value;
            break;
        case SB_LINERIGHT:
        case SB_PAGERIGHT:
            ++value;
            break;
        case SB_LEFT:
            value = info.nMin;
            break;
        case SB_RIGHT:
            value = info.nMax;
            break;
        case SB_THUMBPOSITION:
            // The thumb was let go here. The message carries the place: the scroll bar's own
            // nTrackPos holds it only while a real drag lasts.
            value = thumbPosition;
            break;
        default:
            return;  // dragging the thumb changes nothing until it is let go
    }
    value = std::clamp(value, kSliderMin, kSliderMax);
    guarded([this, value] { controller_->moveSlider(value); });
}

void MainWindow::onTick(bool fromTimer) {
    if (timer_ && timer_->enabled() && timer_->interval() > 0) {
        guarded([this] { controller_->tick(); });
    }
    if (timer_ && fromTimer) {
        timer_->ticked();  // only now may the next tick be posted: ticks never queue up
    }
}

void MainWindow::onPaint() {
    const PaintScope paint(window_);
    // Line1: XOR-ed into the background in the 3D-light colour, so it shows black where the
    // two colours are the same.
    const unique_hpen pen(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DLIGHT)));
    const SelectObjectScope selected(paint.get(), pen.get());
    const int oldMode = SetROP2(paint.get(), R2_XORPEN);
    const int length = px(MainFormLayout::kRuleLength);
    for (int y = 0; y < MainFormLayout::kRuleWidthPixels; ++y) {
        MoveToEx(paint.get(), 0, y, nullptr);
        LineTo(paint.get(), length, y);
    }
    SetROP2(paint.get(), oldMode);
}

void MainWindow::onGetMinMaxInfo(MINMAXINFO& limits) const {
    // The large layout sets its size even where it does not fit the screen.
    limits.ptMaxTrackSize.x =
        std::max<LONG>(limits.ptMaxTrackSize.x, px(DisplayLayout::kLargeWindowWidth));
    limits.ptMaxTrackSize.y =
        std::max<LONG>(limits.ptMaxTrackSize.y, px(DisplayLayout::kLargeWindowHeight));
}

bool MainWindow::onActivate(bool active) {
    // Like a dialog: the control that had the keyboard gets it back when the window is
    // activated again, so Tab and Enter go on where the user left them.
    if (!active) {
        const HWND focus = GetFocus();
        focusBeforeDeactivation_ = focus != nullptr && IsChild(window_, focus) ? focus : nullptr;
        return false;
    }
    if (focusBeforeDeactivation_ != nullptr && IsWindow(focusBeforeDeactivation_) &&
        IsWindowEnabled(focusBeforeDeactivation_)) {
        SetFocus(focusBeforeDeactivation_);
        return true;
    }
    return false;
}

void MainWindow::onDrawPicture(const DRAWITEMSTRUCT& item) {
    if (picture_) {
        picture_->draw(item.hDC, item.rcItem);
    } else {
        FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    }
}

template <typename Handler>
bool MainWindow::guarded(Handler&& handler) {
    if (lifetime_.failing()) {
        return false;  // the program is ending; nothing more runs
    }
    return FailureGuard::run(handler, [this](const std::wstring& message) { fail(message); });
}

void MainWindow::fail(const std::wstring& message) {
    if (timer_) {
        timer_->stop();  // no tick may run behind the failure message
    }
    lifetime_.fail(message);
}

bool MainWindow::menuEntryEnabled(int id) const {
    const UINT state = GetMenuState(menu_, static_cast<UINT>(id), MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & (MF_DISABLED | MF_GRAYED)) == 0;
}

int MainWindow::defaultButton() const {
    const HWND focus = GetFocus();
    const int focusId = focus != nullptr && IsChild(window_, focus) ? GetDlgCtrlID(focus) : 0;
    return isPushButton(focusId) ? focusId : cmdNextId;
}

int MainWindow::px(int twips) const {
    return Twips::toPixels(twips, dpi_);
}

void MainWindow::applyLayoutStep(const DisplayLayout::Step& step) {
    using enum DisplayLayout::Target;
    layout_.apply(step);
    if (step.target == WindowWidth || step.target == WindowHeight) {
        // The outer size, whatever the frame measures; the other side stays as it is.
        RECT outer;
        GetWindowRect(window_, &outer);
        const int width = step.target == WindowWidth ? px(step.twips) : outer.right - outer.left;
        const int height = step.target == WindowHeight ? px(step.twips) : outer.bottom - outer.top;
        SetWindowPos(window_, nullptr, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    if (const MainControls::Control* row = MainControls::movedBy(step.target)) {
        ChildControl::place(control(row->id), MainControls::place(*row, layout_), dpi_);
        if (row->kind == Kind::Picture) {
            InvalidateRect(pictureArea_, nullptr, FALSE);
        } else {
            InvalidateRect(window_, nullptr, TRUE);
        }
    }
}

void MainWindow::onDpiChanged(int dpi, const RECT& suggested) {
    // Everything at the new resolution from the layout's twips: fonts, every control's place
    // and size, the picture area, whose picture is resampled to its new size when it paints;
    // and the icons at its sizes.
    dpi_ = dpi;
    std::map<int, unique_hfont> oldFonts = std::exchange(fonts_, createFonts());
    for (const MainControls::Control& row : MainControls::controls()) {
        const HWND placed = control(row.id);
        ChildControl::place(placed, MainControls::place(row, layout_), dpi_);
        if (row.fontSize != 0) {
            setFont(row, placed);
        }
    }
    // The old fonts go only now that no control holds one.
    oldFonts.clear();
    icons_.show(window_, instance_, IDI_HONOKAZE, dpi_);
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainWindow::enable(Command command, bool enabled) {
    if (const MainControls::Control* row = MainControls::control(command)) {
        const HWND button = control(row->id);
        if (!enabled && GetFocus() == button) {
            moveFocusOnFrom(*row);
        }
        EnableWindow(button, enabled ? TRUE : FALSE);
    } else if (const MainControls::MenuEntry* entry = MainControls::menuEntry(command)) {
        EnableMenuItem(menu_, static_cast<UINT>(entry->id),
                       MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    }
}

void MainWindow::moveFocusOnFrom(const MainControls::Control& row) {
    // Disabling the focused control would leave the keyboard nowhere: the focus moves on to
    // the next control of the Tab order that stays enabled.
    const auto rows = MainControls::controls();
    const auto at = static_cast<std::size_t>(&row - rows.data());
    for (std::size_t step = 1; step < rows.size(); ++step) {
        const MainControls::Control& next = rows[(at + step) % rows.size()];
        if (MainControls::takesFocus(next) && IsWindowEnabled(control(next.id))) {
            SetFocus(control(next.id));
            return;
        }
    }
}

std::wstring MainWindow::text(TextBox box) const {
    const HWND edit = control(MainControls::control(box)->id);
    std::wstring value(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    value.resize(static_cast<std::size_t>(
        GetWindowTextW(edit, value.data(), static_cast<int>(value.size()))));
    return value;
}

void MainWindow::setText(TextBox box, const std::wstring& value) {
    SetWindowTextW(control(MainControls::control(box)->id), value.c_str());
}

int MainWindow::sliderValue() const {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    GetScrollInfo(control(HScroll1Id), SB_CTL, &info);
    return info.nPos;
}

void MainWindow::setSliderValue(int value) {
    if (value < kSliderMin || value > kSliderMax) {
        throw std::out_of_range("slider value outside 1 to 3000");
    }
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    info.nPos = value;
    SetScrollInfo(control(HScroll1Id), SB_CTL, &info, TRUE);
}

void MainWindow::setTimerEnabled(bool enabled) {
    timer_->setEnabled(enabled);
}

void MainWindow::setTimerInterval(std::uint32_t milliseconds) {
    if (milliseconds > kMaxInterval) {
        throw std::out_of_range("timer interval above 65535");
    }
    timer_->setInterval(milliseconds);
}

void MainWindow::showPicture(const std::wstring& path) {
    // The new picture is complete before the old one goes. It is decoded into the memory of the
    // picture before the old one (only memory: every picture is read from its file again), so
    // that a tick maps no fresh pages.
    DibPicture next = DibPicture::load(files_, path, std::move(sparePicture_));
    if (picture_) {
        sparePicture_ = std::move(*picture_);
    }
    picture_.emplace(std::move(next));
    picturePath_ = path;
    // Painted at once through the area's own DC, where it differs from the picture shown so
    // far: an invalidation with an update round trip costs more than the painting itself. A
    // later WM_PAINT draws the same picture whole.
    RECT area;
    if (GetClientRect(pictureArea_, &area)) {
        // The area's DC is kept from its first picture to the window's end: getting and
        // releasing one every tick cost more under Wine than painting what changed.
        if (!pictureDc_ || pictureDc_->get() == nullptr) {
            pictureDc_.emplace(pictureArea_);
        }
        if (pictureDc_->get() != nullptr) {
            picture_->draw(pictureDc_->get(), area, sparePicture_);
        }
    }
}

void MainWindow::showMessage(const std::wstring& message) {
    // Modal to the whole program and kept above the window; ticks go on in its loop.
    ModalMessage::show(window_, message, 0);
}

}  // namespace honokaze::win32
