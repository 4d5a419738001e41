#include "app/MainWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <utility>

#include "app/Captions.h"
#include "app/ControlId.h"
#include "app/JapaneseFont.h"
#include "app/LocaleNumberFormat.h"
#include "app/Messages.h"
#include "data/AppError.h"
#include "dialogs/AboutBox.h"
#include "dialogs/DisplaySizeDialog.h"
#include "layout/MainFormLayout.h"
#include "layout/Twips.h"
#include "resource.h"

namespace honokaze::win32 {

namespace {

constexpr DWORD kWindowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;

// The Tab key's order; disabled controls are passed over.
constexpr std::array<int, 7> kTabOrder = {cmdStartId,   Text1Id, HScroll1Id, cmdNextId,
                                          cmdShuffleId, Text2Id, cmdTestId};
constexpr std::array<int, 4> kPushButtons = {cmdStartId, cmdNextId, cmdShuffleId, cmdTestId};

bool isPushButton(int id) {
    return std::find(kPushButtons.begin(), kPushButtons.end(), id) != kPushButtons.end();
}

std::wstring unexpectedFailure(const char* what) {
    std::wstring text = L"予期しないエラーが発生しました。";
    if (what != nullptr && *what != '\0') {
        text += L"\n\n";
        for (const char* c = what; *c != '\0'; ++c) {
            text.push_back(static_cast<unsigned char>(*c));
        }
    }
    return AppError(text).message();
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, std::wstring programFolder, AppLifetime& lifetime,
                       FatalHandler onFatal)
    : instance_(instance),
      programFolder_(std::move(programFolder)),
      lifetime_(lifetime),
      onFatal_(std::move(onFatal)),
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
    {
        WindowDc screen(nullptr);
        dpi_ = GetDeviceCaps(screen.get(), LOGPIXELSX);
    }
    // The menu bar comes with the window: attached later, it would make the frame be worked out
    // again.
    unique_hmenu bar = buildMenu();
    createTopLevel(instance_, kClassName, Captions::kForm1, kWindowStyle, kWindowExStyle, bar.get(),
                   px(MainFormLayout::kClientWidth), px(MainFormLayout::kClientHeight), nullptr);
    if (window_ != nullptr || !IsMenu(bar.get())) {
        (void)bar.release();  // the window destroys its menu, also one destroyed while created
    }
    if (window_ == nullptr) {
        fail(AppError(L"ウィンドウを作成できません。").message());
        return false;
    }
    guarded([this] { controller_->load(); });
    return !failed_;
}

void MainWindow::show(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    for (int id : kTabOrder) {
        if (IsWindowEnabled(control(id))) {
            SetFocus(control(id));
            SendMessageW(control(id), EM_SETSEL, 0, -1);  // as the Tab key would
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
            if (wParam == TimerAId) {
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
        case WM_GETMINMAXINFO: {
            // The large layout sets its size even where it does not fit the screen.
            auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
            limits.ptMaxTrackSize.x = std::max<LONG>(limits.ptMaxTrackSize.x, px(13250));
            limits.ptMaxTrackSize.y = std::max<LONG>(limits.ptMaxTrackSize.y, px(11025));
            return 0;
        }
        case DM_GETDEFID: {
            // Enter presses the push button that has the focus, otherwise Next.
            return MAKELRESULT(defaultButton(), DC_HASDEFID);
        }
        case WM_ACTIVATE:
            // Like a dialog: the control that had the keyboard gets it back when the window is
            // activated again, so Tab and Enter go on where the user left them.
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                focusBeforeDeactivation_ =
                    focus != nullptr && IsChild(window_, focus) ? focus : nullptr;
            } else if (focusBeforeDeactivation_ != nullptr && IsWindow(focusBeforeDeactivation_) &&
                       IsWindowEnabled(focusBeforeDeactivation_)) {
                SetFocus(focusBeforeDeactivation_);
                return 0;
            }
            break;
        case WM_DESTROY:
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
    createFonts();
    createControls();
    menu_ = GetMenu(window_);
    createAccelerators();
    timer_ = std::make_unique<WindowTimer>(window_, TimerATickMessage, TimerAId);
    lifetime_.opened(window_);
    return menu_ != nullptr && control(cmdTestId) != nullptr;
}

void MainWindow::createFonts() {
    fontFace_ = JapaneseFont::chooseFace();
    for (int size : {MainFormLayout::kLabel2Font, MainFormLayout::kText2Font,
                     MainFormLayout::kLabel1Font, MainFormLayout::kText1Font,
                     MainFormLayout::kCmdStartFont, MainFormLayout::kCmdShuffleFont}) {
        fonts_[size] = JapaneseFont::create(fontFace_, size, dpi_, true);
    }
    // A substitute face may draw wider digits than the one the layout was made for: the
    // count's three digits must still fit its box, so its font shrinks just enough.
    const int boxWidth = px(MainFormLayout::kText2.width) - 2 * GetSystemMetrics(SM_CXEDGE) - 2;
    int size = MainFormLayout::kText2Font;
    while (size > 800 && JapaneseFont::textWidth(fonts_.at(MainFormLayout::kText2Font).get(),
                                                 L"100") > boxWidth) {
        size -= 75;
        fonts_[MainFormLayout::kText2Font] = JapaneseFont::create(fontFace_, size, dpi_, true);
    }
}

void MainWindow::createControls() {
    using L = MainFormLayout;
    auto font = [this](int size) { return fonts_.at(size).get(); };
    constexpr DWORD kButton = BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP;
    constexpr DWORD kEdit = ES_RIGHT | ES_AUTOHSCROLL | WS_TABSTOP;

    // Controls that take no focus first; the rest in the order of the Tab key, which follows
    // the order of creation.
    pictureArea_ = createControl(L"STATIC", nullptr, SS_OWNERDRAW | WS_BORDER, 0, Image1Id,
                                 L::kImage1, nullptr);
    createControl(L"STATIC", Captions::kLabel2, SS_LEFT | SS_NOPREFIX, 0, Label2Id, L::kLabel2,
                  font(L::kLabel2Font));
    createControl(L"STATIC", Captions::kLabel1, SS_LEFT | SS_NOPREFIX, 0, Label1Id, L::kLabel1,
                  font(L::kLabel1Font));

    createControl(L"BUTTON", Captions::kCmdStart, kButton, 0, cmdStartId, L::kCmdStart,
                  font(L::kCmdStartFont));
    createControl(L"EDIT", L"", kEdit, WS_EX_CLIENTEDGE, Text1Id, L::kText1, font(L::kText1Font));
    const HWND slider = createControl(L"SCROLLBAR", nullptr, SBS_HORZ | WS_TABSTOP, 0, HScroll1Id,
                                      L::kHScroll1, nullptr);
    createControl(L"BUTTON", Captions::kCmdNext, kButton | BS_DEFPUSHBUTTON, 0, cmdNextId,
                  L::kCmdNext, font(L::kCmdNextFont));
    createControl(L"BUTTON", Captions::kCmdShuffle, kButton, 0, cmdShuffleId, L::kCmdShuffle,
                  font(L::kCmdShuffleFont));
    const HWND text2 = createControl(L"EDIT", L"", kEdit, WS_EX_CLIENTEDGE, Text2Id, L::kText2,
                                     font(L::kText2Font));
    SendMessageW(control(Text1Id), EM_SETLIMITTEXT, 0, 0);  // no limit beyond the control's own
    createControl(L"BUTTON", Captions::kCmdTest, kButton, 0, cmdTestId, L::kCmdTest,
                  font(L::kCmdTestFont));

    SendMessageW(text2, EM_SETLIMITTEXT, L::kText2MaxTyped, 0);
    // The large digits need the whole box: "100" must show in full.
    for (const HWND edit : {control(Text1Id), text2}) {
        SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(1, 1));
    }
    SCROLLINFO range{};
    range.cbSize = sizeof range;
    range.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
    range.nMin = kSliderMin;
    range.nMax = kSliderMax;
    range.nPage = 0;
    range.nPos = GameController::kStartSpeed;
    SetScrollInfo(slider, SB_CTL, &range, TRUE);
}

unique_hmenu MainWindow::buildMenu() {
    unique_hmenu bar(CreateMenu());
    const HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);  // sep0: the menu opens with a rule
    AppendMenuW(file, MF_STRING, mnuResetId, Captions::kMnuReset);
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);  // sep1
    AppendMenuW(file, MF_STRING, mnuExitId, Captions::kMnuExit);
    AppendMenuW(bar.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(file), Captions::kMnuFile);

    // The Settings menu's "動作(&A)..." entry is hidden and disabled for good; a Win32 menu has
    // no hidden entries, so it is simply not inserted.
    const HMENU edit = CreatePopupMenu();
    AppendMenuW(edit, MF_STRING, mnuViewId, Captions::kMnuView);
    AppendMenuW(bar.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(edit), Captions::kMnuEdit);

    const HMENU game = CreatePopupMenu();
    AppendMenuW(game, MF_STRING, mnuStartId, Captions::kMnuStart);
    AppendMenuW(game, MF_STRING, mnuNextId, Captions::kMnuNext);
    AppendMenuW(game, MF_STRING, mnuShuffleId, Captions::kMnuShuffle);
    AppendMenuW(bar.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(game), Captions::kMnuControl);

    const HMENU help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING, mnuVarId, Captions::kMnuVar);
    AppendMenuW(bar.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(help), Captions::kMnuHelp);

    return bar;
}

void MainWindow::createAccelerators() {
    ACCEL keys[] = {
        {FVIRTKEY, VK_F1, static_cast<WORD>(mnuStartId)},
        {FVIRTKEY, VK_F2, static_cast<WORD>(mnuNextId)},
        {FVIRTKEY, VK_F12, static_cast<WORD>(mnuShuffleId)},
    };
    accelerators_.reset(CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys))));
}

void MainWindow::onCommand(int id, int code) {
    if (id >= mnuResetId && id <= mnuVarId) {
        onMenuCommand(id, code == 1);
        return;
    }
    if (!isPushButton(id)) {
        return;
    }
    if (code == BN_SETFOCUS || code == BN_KILLFOCUS) {
        // Like a dialog: the focused push button shows as the default, else Next does.
        const int defaultId = defaultButton();
        for (int button : kPushButtons) {
            SendMessageW(control(button), BM_SETSTYLE,
                         button == defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
        }
        return;
    }
    // A disabled button cannot be pressed, whatever message claims it was.
    if (code != BN_CLICKED || !IsWindowEnabled(control(id))) {
        return;
    }
    switch (id) {
        case cmdStartId:
            guarded([this] { controller_->start(); });
            break;
        case cmdNextId:
            guarded([this] { controller_->next(); });
            break;
        case cmdShuffleId:
            guarded([this] { controller_->shuffle(); });
            break;
        case cmdTestId:
            guarded([this] { controller_->test(); });
            break;
        default:
            break;
    }
}

void MainWindow::onMenuCommand(int id, bool fromAccelerator) {
    // A shortcut acts only while its entry is enabled.
    if (fromAccelerator && !menuEntryEnabled(id)) {
        return;
    }
    switch (id) {
        case mnuStartId:
            guarded([this] { controller_->start(); });
            break;
        case mnuNextId:
            guarded([this] { controller_->next(); });
            break;
        case mnuShuffleId:
            guarded([this] { controller_->shuffle(); });
            break;
        case mnuResetId:
            guarded([this] { controller_->reset(); });
            break;
        case mnuExitId:
            timer_->stop();
            lifetime_.closeAll();
            break;
        case mnuViewId: {
            DisplaySizeDialog dialog(
                instance_, window_, dpi_, fontFace_,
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
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window_, &paint);
    // Line1: XOR-ed into the background in the 3D-light colour, so it shows black where the
    // two colours are the same.
    unique_hpen pen(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DLIGHT)));
    {
        SelectObjectScope selected(dc, pen.get());
        const int oldMode = SetROP2(dc, R2_XORPEN);
        const int length = px(MainFormLayout::kLine1Length);
        for (int y = 0; y < MainFormLayout::kLine1WidthPixels; ++y) {
            MoveToEx(dc, 0, y, nullptr);
            LineTo(dc, length, y);
        }
        SetROP2(dc, oldMode);
    }
    EndPaint(window_, &paint);
}

void MainWindow::onDrawPicture(const DRAWITEMSTRUCT& item) {
    if (picture_) {
        picture_->draw(item.hDC, item.rcItem);
    } else {
        FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    }
}

template <typename Handler>
void MainWindow::guarded(Handler&& handler) {
    if (failed_) {
        return;  // the program is ending; nothing more runs
    }
    try {
        handler();
    } catch (const AppError& error) {
        fail(error.message());
    } catch (const std::exception& error) {
        fail(unexpectedFailure(error.what()));
    } catch (...) {
        fail(unexpectedFailure(nullptr));
    }
}

void MainWindow::fail(const std::wstring& message) {
    failed_ = true;
    if (timer_) {
        timer_->stop();  // no tick may run behind the failure message
    }
    onFatal_(message);
}

HWND MainWindow::commandWindow(Command command) const {
    switch (command) {
        case Command::cmdStart:
            return control(cmdStartId);
        case Command::cmdNext:
            return control(cmdNextId);
        case Command::cmdShuffle:
            return control(cmdShuffleId);
        case Command::cmdTest:
            return control(cmdTestId);
        default:
            return nullptr;
    }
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
    constexpr UINT kResize = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    constexpr UINT kMove = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    RECT outer;
    GetWindowRect(window_, &outer);
    RECT picture;
    GetWindowRect(pictureArea_, &picture);
    int id = 0;
    switch (step.target) {
        case WindowWidth:
            SetWindowPos(window_, nullptr, 0, 0, px(step.twips), outer.bottom - outer.top, kResize);
            return;
        case WindowHeight:
            SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, px(step.twips), kResize);
            return;
        case Image1Height:
            SetWindowPos(pictureArea_, nullptr, 0, 0, picture.right - picture.left, px(step.twips),
                         kResize);
            InvalidateRect(pictureArea_, nullptr, FALSE);
            return;
        case Image1Width:
            SetWindowPos(pictureArea_, nullptr, 0, 0, px(step.twips), picture.bottom - picture.top,
                         kResize);
            InvalidateRect(pictureArea_, nullptr, FALSE);
            return;
        case Label2Left:
            id = Label2Id;
            break;
        case Text2Left:
            id = Text2Id;
            break;
        case Label1Left:
            id = Label1Id;
            break;
        case CmdTestLeft:
            id = cmdTestId;
            break;
        case Text1Left:
            id = Text1Id;
            break;
        case HScroll1Left:
            id = HScroll1Id;
            break;
        case CmdStartLeft:
            id = cmdStartId;
            break;
        case CmdShuffleLeft:
            id = cmdShuffleId;
            break;
        case CmdNextLeft:
            id = cmdNextId;
            break;
    }
    RECT place;
    GetWindowRect(control(id), &place);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&place), 2);
    SetWindowPos(control(id), nullptr, px(step.twips), place.top, 0, 0, kMove);
    InvalidateRect(window_, nullptr, TRUE);
}

void MainWindow::enable(Command command, bool enabled) {
    if (const HWND button = commandWindow(command)) {
        if (!enabled && GetFocus() == button) {
            // Disabling the focused control would leave the keyboard nowhere: the focus moves on
            // to the next control of the Tab order that stays enabled.
            const int id = GetDlgCtrlID(button);
            const auto at = std::find(kTabOrder.begin(), kTabOrder.end(), id);
            for (std::size_t step = 1; step < kTabOrder.size(); ++step) {
                const int next =
                    kTabOrder[(static_cast<std::size_t>(at - kTabOrder.begin()) + step) %
                              kTabOrder.size()];
                if (IsWindowEnabled(control(next))) {
                    SetFocus(control(next));
                    break;
                }
            }
        }
        EnableWindow(button, enabled ? TRUE : FALSE);
        return;
    }
    int id = 0;
    switch (command) {
        case Command::mnuStart:
            id = mnuStartId;
            break;
        case Command::mnuNext:
            id = mnuNextId;
            break;
        case Command::mnuShuffle:
            id = mnuShuffleId;
            break;
        case Command::mnuReset:
            id = mnuResetId;
            break;
        default:
            return;
    }
    EnableMenuItem(menu_, static_cast<UINT>(id), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

std::wstring MainWindow::text(TextBox box) const {
    const HWND edit = control(box == TextBox::Text1 ? Text1Id : Text2Id);
    std::wstring value(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    value.resize(static_cast<std::size_t>(
        GetWindowTextW(edit, value.data(), static_cast<int>(value.size()))));
    return value;
}

void MainWindow::setText(TextBox box, const std::wstring& value) {
    SetWindowTextW(control(box == TextBox::Text1 ? Text1Id : Text2Id), value.c_str());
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
        const WindowDc dc(pictureArea_);
        if (dc.get() != nullptr) {
            picture_->draw(dc.get(), area, sparePicture_);
        }
    }
}

void MainWindow::showMessage(const std::wstring& message) {
    // Modal to the whole program: without an owner, a task-modal box disables every window of
    // the thread, the About box included, and not the main window alone. Ticks go on in its
    // loop. The window that was active gets the keyboard back once it is closed.
    const HWND active = GetActiveWindow();
    MessageBoxW(nullptr, message.c_str(), Messages::kAppTitle, MB_OK | MB_TASKMODAL);
    if (active != nullptr && IsWindow(active) && GetActiveWindow() != active) {
        SetActiveWindow(active);
    }
}

}  // namespace honokaze::win32
