/*
 * Tests the display size dialog, the about box and the way the main window follows a change of
 * resolution, all on real windows opened through MainWindowFixture. The display size dialog is
 * modal, so its tests leave an action in pendingAction that a timer runs inside the dialog's own
 * loop; the about box is modeless and is driven directly. Expected places are written in twips and
 * turned into pixels at a given resolution, which lets the same numbers serve at 96, 120 and 144
 * dots per inch.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "core/layout/DisplayLayout.h"
#include "core/layout/Twips.h"
#include "core/layout/TwipsRect.h"
#include "resource.h"
#include "tests/win32/MainWindowFixture.h"
#include "tests/win32/support/LiveObjects.h"
#include "win32/common/UniqueHandles.h"
#include "win32/dialogs/AboutBox.h"
#include "win32/dialogs/DisplaySizeDialog.h"

namespace honokaze::win32 {
namespace {

// Runs `act` on the display size dialog once its modal loop is running: a thread timer fires
// inside that loop, finds the dialog and drives it like a user would.
std::function<void(HWND)> pendingAction;

// Stops its timer before it acts, because an action may pump messages itself and the next beat
// would then come in here again. The id is the one the system chose when the timer was set without
// a window.
void CALLBACK actOnDialog(HWND, UINT, UINT_PTR id, DWORD) {
    const HWND dialog = FindWindowW(DisplaySizeDialog::kClassName, nullptr);
    if (dialog == nullptr) {
        return;  // not up yet: try again at the next beat
    }
    KillTimer(nullptr, id);
    auto act = std::move(pendingAction);
    // A moved-from std::function has no specified content, so it is emptied explicitly;
    // openDisplaySize takes an empty pendingAction as proof that the dialog was driven.
    pendingAction = nullptr;
    act(dialog);
}

// The resolutions a change of monitor or scale passes through here, from the screen's own:
// 96 -> 144 -> 120 -> 96 dots per inch (150 %, 125 %, 100 %).
constexpr int kResolutions[] = {144, 120, 96};

RECT windowRect(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

LOGFONTW fontOf(HWND control) {
    // Zeroed first, so a control without a font of its own reports height 0 and not stray memory.
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font;
}

// The window's own icon of that kind (ICON_BIG, ICON_SMALL), or none.
HICON iconOf(HWND window, WPARAM kind) {
    return reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, kind, 0));
}

// The width and height of the icon's image; nothing when it is no icon (any more).
SIZE iconSize(HICON icon) {
    ICONINFO info{};
    // GetIconInfo fails for a handle whose icon has been destroyed, which is how the tests tell
    // that an old icon is gone.
    if (icon == nullptr || !GetIconInfo(icon, &info)) {
        return {0, 0};
    }
    // GetIconInfo makes two new bitmaps that belong to the caller, so both are held even though
    // only the colour one is measured.
    const unique_hbitmap colour(info.hbmColor);
    const unique_hbitmap mask(info.hbmMask);
    BITMAP bitmap{};
    GetObjectW(colour.get(), sizeof bitmap, &bitmap);
    return {bitmap.bmWidth, bitmap.bmHeight};
}

// The control stands at the place in twips at that resolution: each of left, top, width and
// height rounded to the nearest pixel on its own.
void expectPlace(HWND control, const TwipsRect& place, int dpi) {
    RECT rect;
    GetWindowRect(control, &rect);
    // A RECT is passed as two points, its corners, to bring it from screen coordinates into those
    // of the parent's client area, where the layout is defined.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, Twips::toPixels(place.left, dpi)) << GetDlgCtrlID(control);
    EXPECT_EQ(rect.top, Twips::toPixels(place.top, dpi)) << GetDlgCtrlID(control);
    EXPECT_EQ(rect.right - rect.left, Twips::toPixels(place.width, dpi)) << GetDlgCtrlID(control);
    EXPECT_EQ(rect.bottom - rect.top, Twips::toPixels(place.height, dpi)) << GetDlgCtrlID(control);
}

// Measures the client area, which holds once a window has been resized by a change of resolution.
// For a window just opened for another resolution than its monitor's, expectOpenedFor compares the
// outer size.
void expectClientSize(HWND window, int width, int height, int dpi) {
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, Twips::toPixels(width, dpi));
    EXPECT_EQ(client.bottom, Twips::toPixels(height, dpi));
}

// A window opened for that resolution: its outer size is what the client area takes with the
// frame, title and menu bar measured at it. The frame it got is the one of the monitor it is on,
// which here stays the screen's when a test has only told the owner of another resolution.
void expectOpenedFor(HWND window, int width, int height, int dpi) {
    RECT outer{0, 0, Twips::toPixels(width, dpi), Twips::toPixels(height, dpi)};
    // The styles and the presence of a menu are read from the window itself, so the frame added
    // here matches the kind of window that was opened. For 4680 twips at 144 dots per inch the
    // client part is 468 pixels, and the frame comes on top.
    AdjustWindowRectExForDpi(&outer, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
                             GetMenu(window) != nullptr,
                             static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)),
                             static_cast<UINT>(dpi));
    const RECT opened = windowRect(window);
    EXPECT_EQ(opened.right - opened.left, outer.right - outer.left);
    EXPECT_EQ(opened.bottom - opened.top, outer.bottom - outer.top);
}

// The control's text shows whole on one line in its font: no wider than its client area less
// the margins, no taller.
void expectTextFits(HWND control, int margins = 0) {
    wchar_t buffer[128] = {};
    GetWindowTextW(control, buffer, 128);
    const std::wstring text = buffer;
    const HDC dc = GetDC(control);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    // The old font goes back before the context is released, since the control's font must not
    // stay selected in it.
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    RECT client;
    GetClientRect(control, &client);
    // The margins are the sum of both sides, so 2 stands for one pixel left and one right.
    EXPECT_LE(extent.cx, client.right - margins)
        << "the whole text fits: " << GetDlgCtrlID(control);
    EXPECT_LE(extent.cy, client.bottom) << GetDlgCtrlID(control);
}

// Adds to the fixture a way to drive the modal dialog and to measure the main window. The
// expectations read the window's resolution when they are called, so they can be repeated after
// each change.
class DialogsTest : public MainWindowFixture {
protected:
    // The order matters: the action is stored first, then the timer starts, and only then is the
    // menu item chosen, because that call does not return while the dialog is open. The action
    // must close the dialog, or the test hangs in its loop.
    void openDisplaySize(std::function<void(HWND)> act) {
        pendingAction = std::move(act);
        // With no window given, the timer's messages are dispatched by whichever loop runs on this
        // thread, here the dialog's. Beats that come before the dialog exists find nothing and
        // leave the timer running.
        SetTimer(nullptr, 0, 10, actOnDialog);
        choose(mnuViewId);  // returns when the dialog has closed
        ASSERT_EQ(pendingAction, nullptr) << "the dialog was driven";
        EXPECT_EQ(FindWindowW(DisplaySizeDialog::kClassName, nullptr), nullptr) << "and is gone";
    }

    // Static, like ok below, so that it can be handed over as a plain function without an object.
    static void choose1024AndOk(HWND dialog) {
        SendMessageW(GetDlgItem(dialog, DisplaySizeDialog::opt1024Id), BM_CLICK, 0, 0);
        SendMessageW(GetDlgItem(dialog, DisplaySizeDialog::cmdOkId), BM_CLICK, 0, 0);
    }
    static void ok(HWND dialog) {
        SendMessageW(GetDlgItem(dialog, DisplaySizeDialog::cmdOkId), BM_CLICK, 0, 0);
    }

    // Uses the main window's present resolution, not the screen's. At 96 dots per inch 15 twips
    // make a pixel, so 120 twips are 8 pixels; at 144 they are 12.
    int px(int twips) const { return Twips::toPixels(twips, window->dpi()); }

    SIZE outerSize() const {
        RECT rect;
        GetWindowRect(window->hwnd(), &rect);
        return {rect.right - rect.left, rect.bottom - rect.top};
    }
    // Gives the control's outer rectangle in the main window's client coordinates, the ones the
    // layout's left and top are counted in.
    RECT place(int id) const {
        RECT rect;
        GetWindowRect(control(id), &rect);
        MapWindowPoints(nullptr, window->hwnd(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    // The measures a layout gives, at the screen's resolution.
    void expectLayout(int width, int height, int pictureWidth, int pictureHeight, int label2,
                      int text2, int column, int text1) {
        // The first two values are the window's outer size, frame and menu included, while the
        // rest are places inside the client area.
        EXPECT_EQ(outerSize().cx, px(width));
        EXPECT_EQ(outerSize().cy, px(height));
        const RECT picture = place(Image1Id);
        EXPECT_EQ(picture.left, px(120));
        EXPECT_EQ(picture.top, px(120));
        EXPECT_EQ(picture.right - picture.left, px(pictureWidth));
        EXPECT_EQ(picture.bottom - picture.top, px(pictureHeight));
        EXPECT_EQ(place(Label2Id).left, px(label2));
        EXPECT_EQ(place(Text2Id).left, px(text2));
        EXPECT_EQ(place(Text1Id).left, px(text1));
        // These six share one left edge. Text1Id stands beside cmdTestId in the same row and
        // therefore has a value of its own.
        for (int id : {Label1Id, cmdTestId, HScroll1Id, cmdStartId, cmdShuffleId, cmdNextId}) {
            EXPECT_EQ(place(id).left, px(column)) << id;
        }
        // Tops and the other sizes never change.
        const struct {
            int id;
            int top;
            int width;
        } fixed[] = {{Label2Id, 120, 375},     {Text2Id, 120, 1695},    {Label1Id, 1440, 1935},
                     {cmdTestId, 1920, 855},   {Text1Id, 1920, 975},    {HScroll1Id, 2520, 1935},
                     {cmdStartId, 3480, 1935}, {cmdNextId, 4800, 1935}, {cmdShuffleId, 6120, 1935}};
        // The table is the same for both layouts, so a control that changed its height in the
        // window or its width with the layout would show here.
        for (const auto& f : fixed) {
            EXPECT_EQ(place(f.id).top, px(f.top)) << f.id;
            EXPECT_EQ(place(f.id).right - place(f.id).left, px(f.width)) << f.id;
        }
    }
    // From the small to the large layout the four left edges right of the picture all move by the
    // same 3250 twips, for example the column from 7800 to 11050.
    void expectSmallLayout() { expectLayout(9945, 8610, 7545, 7680, 7680, 8040, 7800, 8760); }
    void expectLargeLayout() {
        expectLayout(13250, 11025, 10825, 10095, 10930, 11290, 11050, 12010);
    }
};

// Checks the dialog while it is open, from inside the action, and the main window after OK. OK
// with the preselected option still applies the small layout.
TEST_F(DialogsTest, TheDisplaySizeDialogOpensOnTheSmallLayoutAsAFixedToolWindow) {
    ASSERT_TRUE(open());
    openDisplaySize([this](HWND dialog) {
        wchar_t caption[32] = {};
        GetWindowTextW(dialog, caption, 32);
        EXPECT_STREQ(caption, L"画面表示の設定");
        EXPECT_EQ(SendMessageW(GetDlgItem(dialog, DisplaySizeDialog::opt800Id), BM_GETCHECK, 0, 0),
                  BST_CHECKED);
        EXPECT_EQ(SendMessageW(GetDlgItem(dialog, DisplaySizeDialog::opt1024Id), BM_GETCHECK, 0, 0),
                  BST_UNCHECKED);
        // The focus has to be on the checked option, so that the keyboard starts from the current
        // choice.
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, DisplaySizeDialog::opt800Id));
        wchar_t text[32] = {};
        GetWindowTextW(GetDlgItem(dialog, DisplaySizeDialog::opt800Id), text, 32);
        EXPECT_STREQ(text, L"800＊600表示");
        GetWindowTextW(GetDlgItem(dialog, DisplaySizeDialog::opt1024Id), text, 32);
        EXPECT_STREQ(text, L"1024＊768表示");
        const LONG_PTR style = GetWindowLongPtrW(dialog, GWL_STYLE);
        const LONG_PTR exStyle = GetWindowLongPtrW(dialog, GWL_EXSTYLE);
        EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
        EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
        RECT client;
        GetClientRect(dialog, &client);
        EXPECT_EQ(client.right, px(4680));
        EXPECT_EQ(client.bottom, px(2025));
        // Checked from within the action, the only time at which the main window is disabled; the
        // test looks again after the dialog has closed.
        EXPECT_FALSE(IsWindowEnabled(window->hwnd())) << "modal: the main window takes no input";
        ok(dialog);
    });
    EXPECT_TRUE(IsWindowEnabled(window->hwnd()));
    expectSmallLayout();
}

// Applying a layout must give the same measures whatever the window's size was before: twice in a
// row, after it was made smaller by hand and after it was made larger.
TEST_F(DialogsTest, BothLayoutsMeasureTheirValuesTwiceInARowAndAfterAHandResize) {
    ASSERT_TRUE(open());
    RECT before;
    GetWindowRect(window->hwnd(), &before);
    openDisplaySize(choose1024AndOk);
    expectLargeLayout();
    openDisplaySize(choose1024AndOk);
    expectLargeLayout();
    RECT after;
    GetWindowRect(window->hwnd(), &after);
    EXPECT_EQ(after.left, before.left) << "the window grows to the right and down";
    EXPECT_EQ(after.top, before.top);

    SetWindowPos(window->hwnd(), nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
    openDisplaySize([](HWND dialog) {
        // The large layout was applied last, yet the dialog opens with the small option checked,
        // so a bare OK goes back to the small layout.
        EXPECT_EQ(SendMessageW(GetDlgItem(dialog, DisplaySizeDialog::opt800Id), BM_GETCHECK, 0, 0),
                  BST_CHECKED)
            << "the dialog forgets its choice";
        ok(dialog);
    });
    expectSmallLayout();
    SetWindowPos(window->hwnd(), nullptr, 0, 0, 900, 900, SWP_NOMOVE | SWP_NOZORDER);
    openDisplaySize(ok);
    expectSmallLayout();
}

// Only OK applies a choice. The large option is picked first, so that a wrong apply would be seen
// in the window's size and the picture's place.
TEST_F(DialogsTest, TheCloseBoxEscAndEnterOnAnOptionApplyNothing) {
    ASSERT_TRUE(open());
    RECT before;
    GetWindowRect(window->hwnd(), &before);
    const RECT pictureBefore = place(Image1Id);
    openDisplaySize([](HWND dialog) {
        SendMessageW(GetDlgItem(dialog, DisplaySizeDialog::opt1024Id), BM_CLICK, 0, 0);
        // Esc and Enter go through the dialog's keyboard handling and change nothing.
        for (UINT key : {VK_ESCAPE, VK_RETURN}) {
            // The message is built by hand and given to IsDialogMessageW, which normally turns Esc
            // into a cancel command and Enter into the default button. The dialog must survive
            // both.
            MSG message{
                GetDlgItem(dialog, DisplaySizeDialog::opt1024Id), WM_KEYDOWN, key, 1, 0, {}};
            IsDialogMessageW(dialog, &message);
            EXPECT_TRUE(IsWindow(dialog)) << key;
        }
        // Sends the command the title bar's close box sends, and ends the modal loop that
        // openDisplaySize is waiting on.
        SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    RECT after;
    GetWindowRect(window->hwnd(), &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    const RECT pictureAfter = place(Image1Id);
    EXPECT_TRUE(EqualRect(&pictureBefore, &pictureAfter));
    // The button column is still at the small layout's 7800 twips, not the large one's 11050.
    EXPECT_EQ(place(cmdStartId).left, px(7800));
}

// Runs once for each way of closing, since both have to hand activation and focus back to the main
// window.
TEST_F(DialogsTest, TheKeyboardComesBackToTheMainWindowWhenTheDialogCloses) {
    const struct {
        const char* how;
        void (*close)(HWND);
    } closings[] = {{"OK", &DialogsTest::ok}, {"close box", [](HWND dialog) {
                                                   SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
                                               }}};
    ASSERT_TRUE(open());
    for (const auto& closing : closings) {
        SCOPED_TRACE(closing.how);
        // The round before ended with a shuffle, so each one starts again from the reset state
        // before F12 is tried.
        choose(mnuResetId);
        SetFocus(control(cmdShuffleId));
        openDisplaySize(closing.close);
        // No activation in between: the next key goes where the keyboard was left.
        EXPECT_EQ(GetActiveWindow(), window->hwnd());
        EXPECT_EQ(GetFocus(), control(cmdShuffleId));
        press(VK_F12);
        EXPECT_EQ(commands(), "11000101") << "F12 shuffled";
    }
}

// A push button with the focus is the default itself. When the focus is in the text field Text1Id,
// the default frame belongs to cmdNextId instead, and the dialog must not leave it on another
// button.
TEST_F(DialogsTest, TheDefaultButtonShowsWhereTheKeyboardCameBackAfterTheDialog) {
    const struct {
        int focus;
        int shownAsDefault;  // the button drawn with the default frame, which Enter presses
    } cases[] = {{cmdShuffleId, cmdShuffleId}, {Text1Id, cmdNextId}, {cmdTestId, cmdTestId}};
    ASSERT_TRUE(open());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus);
        choose(mnuResetId);
        SetFocus(control(c.focus));
        openDisplaySize(ok);
        ASSERT_EQ(GetFocus(), control(c.focus));
        for (int id : {cmdStartId, cmdNextId, cmdShuffleId, cmdTestId}) {
            // The default frame is part of the button's type in the low style bits, so the mask
            // removes the other styles before the comparison. Exactly one of the four buttons may
            // have it.
            const LONG_PTR type = GetWindowLongPtrW(control(id), GWL_STYLE) & BS_TYPEMASK;
            EXPECT_EQ(type, id == c.shownAsDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) << id;
        }
    }
}

// The window raises the system's limit on its size when the large layout would not fit, and leaves
// a greater limit as it is. At 96 dots per inch 13250 x 11025 twips are 883 x 735 pixels, so an
// offer of 640 x 480 is raised to that.
TEST_F(DialogsTest, TheWindowMayBeAsLargeAsTheLargeLayoutWhateverTheScreen) {
    ASSERT_TRUE(open());
    const LONG width = px(DisplayLayout::kLargeWindowWidth);
    const LONG height = px(DisplayLayout::kLargeWindowHeight);
    const struct {
        POINT offered;  // the largest size the system would allow
        POINT allowed;
    } cases[] = {{{640, 480}, {width, height}},
                 {{width + 500, height + 400}, {width + 500, height + 400}}};
    for (const auto& c : cases) {
        // The message is sent with a structure filled in here, which lets the test play a small
        // screen on any machine.
        MINMAXINFO limits{};
        limits.ptMaxTrackSize = c.offered;
        SendMessageW(window->hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        EXPECT_EQ(limits.ptMaxTrackSize.x, c.allowed.x) << c.offered.x;
        EXPECT_EQ(limits.ptMaxTrackSize.y, c.allowed.y) << c.offered.y;
    }
}

// The modal dialog must not stop the playback, and the layout may change in the middle of it.
TEST_F(DialogsTest, PlaybackGoesOnBehindTheDialogAndInTheNewPictureArea) {
    ASSERT_TRUE(open());
    window->applyLayoutStep({DisplayLayout::Target::WindowWidth, 9945});
    SetWindowTextW(control(Text1Id), L"10");
    click(cmdTestId);
    openDisplaySize([this](HWND dialog) {
        // The real timer ticks inside the dialog's loop.
        const ULONGLONG until = GetTickCount64() + 5000;
        MSG message;
        // The action runs inside a timer callback, so the dialog's own loop is held up until it
        // returns and messages have to be pumped here. The limit of five seconds turns a stalled
        // playback into a failed check instead of a hang.
        while (window->controller().state().frameNo < 5 && GetTickCount64() < until) {
            if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessageW(&message);
            } else {
                Sleep(1);
            }
        }
        EXPECT_GE(window->controller().state().frameNo, 5);
        choose1024AndOk(dialog);
    });
    expectLargeLayout();
    // Read after the dialog has closed, because real ticks may have moved the frame on until then.
    // One tick must advance it by exactly one.
    const int frame = window->controller().state().frameNo;
    tick();
    EXPECT_EQ(window->controller().state().frameNo, frame + 1) << "the frames keep coming";
}

using DpiTest = DialogsTest;

// At start-up the client area is what is fixed, 9825 x 7920 twips, while the layouts chosen in the
// dialog fix the outer size.
TEST_F(DpiTest, TheStartUpLayoutFollowsTheScreensResolution) {
    ASSERT_TRUE(open());
    RECT client;
    GetClientRect(window->hwnd(), &client);
    EXPECT_EQ(client.right, px(9825));
    EXPECT_EQ(client.bottom, px(7920));
    const RECT picture = place(Image1Id);
    EXPECT_EQ(picture.right - picture.left, px(7545));
    EXPECT_EQ(picture.bottom - picture.top, px(7680));
    const struct {
        int id;
        int left;
        int top;
        int height;
    } controls[] = {{Label2Id, 7680, 120, 375},      {Text2Id, 8040, 120, 1050},
                    {Label1Id, 7800, 1440, 375},     {cmdTestId, 7800, 1920, 495},
                    {Text1Id, 8760, 1920, 525},      {HScroll1Id, 7800, 2520, 495},
                    {cmdStartId, 7800, 3480, 1095},  {cmdNextId, 7800, 4800, 1095},
                    {cmdShuffleId, 7800, 6120, 1095}};
    for (const auto& c : controls) {
        EXPECT_EQ(place(c.id).left, px(c.left)) << c.id;
        EXPECT_EQ(place(c.id).top, px(c.top)) << c.id;
        EXPECT_EQ(place(c.id).bottom - place(c.id).top, px(c.height)) << c.id;
    }
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control(cmdStartId), WM_GETFONT, 0, 0)),
               sizeof font, &font);
    // A negative lfHeight asks for the height of the characters without the internal leading. The
    // size is in hundredths of a point: 2775 is 27.75 points, or 37 pixels at 96 dots per inch.
    EXPECT_EQ(font.lfHeight, -Twips::pointsToPixels(2775, window->dpi()));
}

TEST_F(DpiTest, TheProcessIsAwareOfEachMonitorsResolution) {
    // The tests run with the program's manifest.
    EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()),
              DPI_AWARENESS_PER_MONITOR_AWARE);
}

// Takes each layout through every resolution and compares the window, all control places, the
// fonts and the fit of the texts. Since the expectations use the window's present resolution, a
// control left behind at the old one fails.
TEST_F(DpiTest, AtEachNewResolutionEveryPlaceFontAndTextFollowsTheLayout) {
    ASSERT_TRUE(open());
    const struct {
        DisplayLayout::Size size;
        int width;
        int height;
        const char* name;
    } layouts[] = {{DisplayLayout::Size::Screen800x600, DisplayLayout::kSmallWindowWidth,
                    DisplayLayout::kSmallWindowHeight, "small"},
                   {DisplayLayout::Size::Screen1024x768, DisplayLayout::kLargeWindowWidth,
                    DisplayLayout::kLargeWindowHeight, "large"}};
    const struct {
        int id;
        int centipoints;
    } fonts[] = {{Label2Id, 1575},   {Label1Id, 1425},  {cmdTestId, 1425},   {Text1Id, 2025},
                 {cmdStartId, 2775}, {cmdNextId, 2775}, {cmdShuffleId, 2400}};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        // Applies the layout's steps directly, without opening the dialog.
        for (const DisplayLayout::Step& step : DisplayLayout::steps(layout.size)) {
            window->applyLayoutStep(step);
        }
        for (const int dpi : kResolutions) {
            SCOPED_TRACE(dpi);
            RECT suggested = windowRect(window->hwnd());
            // Shifted a little, so that the comparison below also shows that the window took the
            // suggested position and not just the size.
            OffsetRect(&suggested, 8, 4);
            suggested.right = suggested.left + Twips::toPixels(layout.width, dpi);
            suggested.bottom = suggested.top + Twips::toPixels(layout.height, dpi);
            changeDpi(window->hwnd(), dpi, suggested);
            // An assertion, because px would convert with a wrong resolution in everything that
            // follows.
            ASSERT_EQ(window->dpi(), dpi);
            const RECT placed = windowRect(window->hwnd());
            EXPECT_TRUE(EqualRect(&placed, &suggested)) << "placed at the suggested rectangle";
            if (layout.size == DisplayLayout::Size::Screen800x600) {
                expectSmallLayout();
            } else {
                expectLargeLayout();
            }
            for (const auto& font : fonts) {
                EXPECT_EQ(fontOf(control(font.id)).lfHeight,
                          -Twips::pointsToPixels(font.centipoints, dpi))
                    << font.id;
            }
            // The count: 48 points, or as near as lets a substitute face show three digits.
            const LONG count = -fontOf(control(Text2Id)).lfHeight;
            // The upper bound is 48 points and the lower one 36. At 96 dots per inch that allows a
            // height from 48 to 64 pixels.
            EXPECT_LE(count, Twips::pointsToPixels(4800, dpi));
            EXPECT_GE(count, Twips::pointsToPixels(3600, dpi));
            for (int id : {Label2Id, Label1Id, cmdTestId, cmdStartId, cmdNextId, cmdShuffleId}) {
                expectTextFits(control(id));
            }
            for (int id : {Text1Id, Text2Id}) {
                expectTextFits(control(id), 2);  // a pixel's margin either side
            }
        }
    }
    EXPECT_TRUE(failures.empty());
}

// The two windows keep separate resolutions. The dialog opens at the main window's 144 and is then
// moved to 120 alone, after which the main window must still lay itself out at 144.
TEST_F(DpiTest, TheDisplaySizeDialogOpensAtTheMainWindowsResolutionAndFollowsItsOwn) {
    ASSERT_TRUE(open());
    changeDpi(window->hwnd(), 144,
              suggestedFor(window->hwnd(), Twips::toPixels(9825, 144), Twips::toPixels(7920, 144)));
    // Used before and after the dialog's change, so places and fonts are held to the same twips
    // and points each time.
    const auto expectControlsAt = [](HWND dialog, int dpi) {
        SCOPED_TRACE(dpi);
        const struct {
            int id;
            TwipsRect place;
        } controls[] = {{DisplaySizeDialog::opt800Id, {600, 360, 3615, 375}},
                        {DisplaySizeDialog::opt1024Id, {600, 840, 3735, 375}},
                        {DisplaySizeDialog::cmdOkId, {1320, 1440, 2055, 495}}};
        for (const auto& c : controls) {
            const HWND item = GetDlgItem(dialog, c.id);
            expectPlace(item, c.place, dpi);
            EXPECT_EQ(fontOf(item).lfHeight, -Twips::pointsToPixels(1125, dpi)) << c.id;
        }
    };
    openDisplaySize([&](HWND dialog) {
        // The outer size is compared here, because the dialog was opened for 144 while its monitor
        // may still have another resolution and so another frame.
        expectOpenedFor(dialog, 4680, 2025, 144);
        expectControlsAt(dialog, 144);
        changeDpi(dialog, 120,
                  suggestedFor(dialog, Twips::toPixels(4680, 120), Twips::toPixels(2025, 120)));
        expectClientSize(dialog, 4680, 2025, 120);
        expectControlsAt(dialog, 120);
        // Closes the dialog while its resolution differs from its owner's, so a layout computed
        // with the dialog's 120 would fail the check that follows.
        choose1024AndOk(dialog);
    });
    expectLargeLayout();  // at the main window's 144
}

// As long as the window has the system's resolution, it relies on the icons of its window class
// and sets none itself.
TEST_F(DpiTest, TheWindowsIconsComeWithItsClassAtTheSystemsResolution) {
    ASSERT_TRUE(open());
    // The class icons are compared with the system's metrics, so the test says nothing about a
    // window that opened at another scale.
    if (window->dpi() != static_cast<int>(GetDpiForSystem())) {
        GTEST_SKIP() << "opened on a monitor of another scale than the system's";
    }
    // Icons of its own would cost Wine two conversions at start.
    EXPECT_EQ(iconOf(window->hwnd(), ICON_BIG), nullptr);
    EXPECT_EQ(iconOf(window->hwnd(), ICON_SMALL), nullptr);
    const auto classIcon = [this](int index) {
        // Read from the class and not through WM_GETICON, which asks only for icons set on the
        // window itself.
        return reinterpret_cast<HICON>(GetClassLongPtrW(window->hwnd(), index));
    };
    const SIZE big = iconSize(classIcon(GCLP_HICON));
    EXPECT_EQ(big.cx, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(big.cy, GetSystemMetrics(SM_CYICON));
    const SIZE small = iconSize(classIcon(GCLP_HICONSM));
    EXPECT_EQ(small.cx, GetSystemMetrics(SM_CXSMICON));
    EXPECT_EQ(small.cy, GetSystemMetrics(SM_CYSMICON));
}

// After a change of resolution the window has icons of its own in both sizes, unlike at start.
TEST_F(DpiTest, AtEachNewResolutionTheTitleBarAndTaskbarIconsHaveItsSizes) {
    ASSERT_TRUE(open());
    // Sizes the icon file holds, so that none is stretched.
    const struct {
        int dpi;
        int big;
        int small;
    } sizes[] = {{144, 48, 24}, {120, 40, 20}, {96, 32, 16}};
    for (const auto& at : sizes) {
        SCOPED_TRACE(at.dpi);
        changeDpi(window->hwnd(), at.dpi,
                  suggestedFor(window->hwnd(), Twips::toPixels(9825, at.dpi),
                               Twips::toPixels(7920, at.dpi)));
        // Confirms the table against the system before the icons are judged by it: 32 pixels at 96
        // become 48 at 144, and 16 become 20 at 120.
        ASSERT_EQ(GetSystemMetricsForDpi(SM_CXICON, static_cast<UINT>(at.dpi)), at.big);
        ASSERT_EQ(GetSystemMetricsForDpi(SM_CXSMICON, static_cast<UINT>(at.dpi)), at.small);
        const SIZE big = iconSize(iconOf(window->hwnd(), ICON_BIG));
        EXPECT_EQ(big.cx, at.big);
        EXPECT_EQ(big.cy, at.big);
        const SIZE small = iconSize(iconOf(window->hwnd(), ICON_SMALL));
        EXPECT_EQ(small.cx, at.small);
        EXPECT_EQ(small.cy, at.small);
    }
}

// Every change makes new icons, so the ones they replace have to be destroyed. The test counts the
// live objects over many changes and then looks at the old handles themselves.
TEST_F(DpiTest, ChangingResolutionAgainAndAgainKeepsNoIcon) {
    ASSERT_TRUE(open());
    const auto changeThroughAll = [this] {
        for (const int dpi : kResolutions) {
            changeDpi(window->hwnd(), dpi,
                      suggestedFor(window->hwnd(), Twips::toPixels(9825, dpi),
                                   Twips::toPixels(7920, dpi)));
        }
    };
    // Once so that what a change makes on first use exists before counting.
    changeThroughAll();
    // Counts GDI and USER objects together, since an icon is a USER object while the bitmaps made
    // along with it belong to GDI.
    const auto live = [] {
        return testsupport::LiveObjects::gdi() + testsupport::LiveObjects::user();
    };
    const DWORD before = live();
    {
        // The count sees a single icon.
        const unique_hicon icon(static_cast<HICON>(LoadImageW(
            GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_HONOKAZE), IMAGE_ICON, 48, 48, 0)));
        ASSERT_TRUE(icon);
        // Shows that the counter notices one icon more, and the check after the block that it
        // falls back. Without this, an equal count at the end would prove nothing.
        ASSERT_GT(live(), before);
    }
    ASSERT_EQ(live(), before);
    // The handles are kept only as values to ask about later; the window may destroy the icons
    // behind them at its next change.
    const HICON shownBig = iconOf(window->hwnd(), ICON_BIG);
    const HICON shownSmall = iconOf(window->hwnd(), ICON_SMALL);
    // Ten rounds through three resolutions make 30 changes, so even one object lost at each change
    // would stand out clearly.
    for (int round = 0; round < 10; ++round) {
        changeThroughAll();
    }
    EXPECT_EQ(live(), before);
    EXPECT_EQ(iconSize(shownBig).cx, 0) << "the icons shown before are gone";
    EXPECT_EQ(iconSize(shownSmall).cx, 0);
    const HICON lastBig = iconOf(window->hwnd(), ICON_BIG);
    const HICON lastSmall = iconOf(window->hwnd(), ICON_SMALL);
    // The icons must be alive just before the window goes, otherwise the zero sizes afterwards
    // would not show that the window destroyed them.
    ASSERT_NE(iconSize(lastBig).cx, 0);
    window.reset();
    EXPECT_EQ(iconSize(lastBig).cx, 0) << "and the last ones with the window";
    EXPECT_EQ(iconSize(lastSmall).cx, 0);
}

// Tests the modeless about box, which the main window opens from its menu and which can outlive
// it.
class AboutBoxTest : public MainWindowFixture {
protected:
    void TearDown() override {
        // The box has no owner, so destroying the main window does not take it along. A box left
        // open would be found by the next test, and it is therefore destroyed before the fixture
        // is taken down.
        if (const HWND box = AboutBox::window()) {
            DestroyWindow(box);
        }
        MainWindowFixture::TearDown();
    }
    int boxes() const {
        int count = 0;
        // Each search goes on behind the window found last, so the loop counts all top-level
        // windows of that class and ends when there is none left.
        for (HWND w = FindWindowW(AboutBox::kClassName, nullptr); w != nullptr;
             w = FindWindowExW(nullptr, w, AboutBox::kClassName, nullptr)) {
            ++count;
        }
        return count;
    }
    static std::wstring textOf(HWND control) {
        wchar_t text[128] = {};
        GetWindowTextW(control, text, 128);
        return text;
    }
};

// Having no owner is what lets the box stay when the main window closes, and the main window must
// stay enabled while it is open.
TEST_F(AboutBoxTest, ShowsNameVersionAndNoticeInAnOwnerlessToolWindow) {
    ASSERT_TRUE(open());
    choose(mnuVarId);
    const HWND box = AboutBox::window();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(textOf(box), L"バージョン情報");
    EXPECT_EQ(textOf(GetDlgItem(box, AboutBox::Label1Id)),
              L"ほのかぜ（日本語版） For Windows Var 0.99");
    // The wording of these two labels is left open; they just may not be blank.
    EXPECT_FALSE(textOf(GetDlgItem(box, AboutBox::Label2Id)).empty());
    EXPECT_FALSE(textOf(GetDlgItem(box, AboutBox::Label3Id)).empty());
    EXPECT_EQ(textOf(GetDlgItem(box, AboutBox::cmdOkId)), L"OK");
    EXPECT_EQ(GetFocus(), GetDlgItem(box, AboutBox::cmdOkId));
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
    EXPECT_TRUE(GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(GetWindowLongPtrW(box, GWL_STYLE) &
                 (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    RECT client;
    GetClientRect(box, &client);
    EXPECT_EQ(client.right, Twips::toPixels(4680, window->dpi()));
    EXPECT_EQ(client.bottom, Twips::toPixels(2535, window->dpi()));
    EXPECT_TRUE(IsWindowEnabled(window->hwnd())) << "modeless";
}

// Activating the main window in between matters: the second choice has to bring the box forward
// again, not merely leave it there.
TEST_F(AboutBoxTest, ChoosingItAgainBringsTheSameBoxToTheFront) {
    ASSERT_TRUE(open());
    choose(mnuVarId);
    const HWND box = AboutBox::window();
    SetActiveWindow(window->hwnd());
    choose(mnuVarId);
    EXPECT_EQ(boxes(), 1);
    EXPECT_EQ(AboutBox::window(), box);
    EXPECT_EQ(GetActiveWindow(), box);
}

// Bringing the box forward has to restore the focus to its button as well, or Enter and Space
// would go nowhere. Each round opens a new box, because the key closed the one before.
TEST_F(AboutBoxTest, BroughtToTheFrontItsOkHasTheKeyboard) {
    ASSERT_TRUE(open());
    for (UINT key : {VK_RETURN, VK_SPACE}) {
        choose(mnuVarId);
        SetActiveWindow(window->hwnd());
        ASSERT_EQ(GetActiveWindow(), window->hwnd());
        choose(mnuVarId);
        const HWND box = AboutBox::window();
        EXPECT_EQ(GetActiveWindow(), box);
        EXPECT_EQ(GetFocus(), GetDlgItem(box, AboutBox::cmdOkId));
        press(key);
        EXPECT_EQ(AboutBox::window(), nullptr) << "the key closed the box: " << key;
    }
}

TEST_F(AboutBoxTest, ItsNameAndVersionShowOnOneLineInFull) {
    ASSERT_TRUE(open());
    choose(mnuVarId);
    const HWND box = AboutBox::window();
    for (int id : {AboutBox::Label1Id, AboutBox::Label2Id, AboutBox::Label3Id}) {
        const HWND label = GetDlgItem(box, id);
        // A label of this type does not wrap, so text that is too wide would be cut off at its
        // edge. The fit in width is therefore checked as well.
        EXPECT_EQ(GetWindowLongPtrW(label, GWL_STYLE) & SS_TYPEMASK, SS_LEFTNOWORDWRAP) << id;
        expectTextFits(label);
    }
}

// The first pass looks at the box as it was opened for 144, the second after it alone was changed
// to 120.
TEST_F(AboutBoxTest, OpensAtTheMainWindowsResolutionAndFollowsItsOwn) {
    ASSERT_TRUE(open());
    changeDpi(window->hwnd(), 144,
              suggestedFor(window->hwnd(), Twips::toPixels(9825, 144), Twips::toPixels(7920, 144)));
    choose(mnuVarId);
    const HWND box = AboutBox::window();
    ASSERT_NE(box, nullptr);
    for (const int dpi : {144, 120}) {
        SCOPED_TRACE(dpi);
        if (dpi == 144) {
            // Just opened, the box is compared by its outer size; after a change, its client area
            // is compared.
            expectOpenedFor(box, 4680, 2535, dpi);
        } else {
            changeDpi(box, dpi,
                      suggestedFor(box, Twips::toPixels(4680, dpi), Twips::toPixels(2535, dpi)));
            expectClientSize(box, 4680, 2535, dpi);
        }
        const struct {
            int id;
            TwipsRect place;
        } controls[] = {{AboutBox::Label1Id, {1080, 480, 3495, 255}},
                        {AboutBox::Label2Id, {1080, 840, 3375, 255}},
                        {AboutBox::Label3Id, {1080, 1200, 3375, 255}},
                        {AboutBox::cmdOkId, {1080, 1680, 2775, 495}},
                        {AboutBox::Image1Id, {240, 360, 480, 480}}};
        for (const auto& c : controls) {
            expectPlace(GetDlgItem(box, c.id), c.place, dpi);
        }
        // The system's message font at that resolution; a label's just small enough to fit.
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        // Asks for the metrics at the given resolution, as the plain call would return them for
        // the system's. The structure's size has to be set first.
        ASSERT_TRUE(SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0,
                                               static_cast<UINT>(dpi)));
        EXPECT_EQ(fontOf(GetDlgItem(box, AboutBox::cmdOkId)).lfHeight,
                  metrics.lfMessageFont.lfHeight);
        for (int id : {AboutBox::Label1Id, AboutBox::Label2Id, AboutBox::Label3Id}) {
            // Font heights are usually negative, so the sizes are compared without their sign: a
            // label may be smaller than the message font, never larger.
            EXPECT_LE(std::abs(fontOf(GetDlgItem(box, id)).lfHeight),
                      std::abs(metrics.lfMessageFont.lfHeight))
                << id;
            expectTextFits(GetDlgItem(box, id));
        }
    }
    // The change of resolution must not take the focus from the button.
    EXPECT_EQ(GetFocus(), GetDlgItem(box, AboutBox::cmdOkId));
}

// After either way of closing, window() must return null again, since the next choice of the menu
// item depends on it to open a new box.
TEST_F(AboutBoxTest, ClosesByOkOrItsCloseBoxAndOpensAnew) {
    ASSERT_TRUE(open());
    choose(mnuVarId);
    SendMessageW(GetDlgItem(AboutBox::window(), AboutBox::cmdOkId), BM_CLICK, 0, 0);
    EXPECT_EQ(AboutBox::window(), nullptr);
    choose(mnuVarId);
    ASSERT_NE(AboutBox::window(), nullptr);
    SendMessageW(AboutBox::window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(AboutBox::window(), nullptr);
    EXPECT_EQ(boxes(), 0);
    // The main window is still open, so the end of the box is not the end of the program.
    EXPECT_FALSE(ended) << "closing the box never ends the program";
}

// The box is modeless, so the shortcut keys must still work in the main window while it is open.
TEST_F(AboutBoxTest, TheGameGoesOnWhileItIsOpen) {
    ASSERT_TRUE(open());
    choose(mnuVarId);
    // Opening the box moved the focus to its button, so it is put back into the main window before
    // the keys are pressed.
    SetFocus(control(Text1Id));
    press(VK_F12);
    EXPECT_EQ(commands(), "11000101");
    click(cmdStartId);
    EXPECT_EQ(commands(), "00010001");
    ticksToEnd();
    press(VK_F2);
    EXPECT_EQ(window->controller().state().deckPos, 2);
    EXPECT_NE(AboutBox::window(), nullptr);
}

// The program ends with its last window. Closing the main one clears its handle but leaves ended
// false, and only closing the box sets it.
TEST_F(AboutBoxTest, TheMainCloseBoxLeavesTheProgramRunningUntilTheBoxCloses) {
    ASSERT_TRUE(open());
    choose(mnuVarId);
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(window->hwnd(), nullptr);
    EXPECT_FALSE(ended);
    ASSERT_NE(AboutBox::window(), nullptr);
    SendMessageW(GetDlgItem(AboutBox::window(), AboutBox::cmdOkId), BM_CLICK, 0, 0);
    EXPECT_TRUE(ended);
}

// Unlike the main window's close box, the exit command closes both windows at once, without
// waiting for the about box.
TEST_F(AboutBoxTest, ExitEndsTheProgramWithTheBox) {
    ASSERT_TRUE(open());
    choose(mnuVarId);
    choose(mnuExitId);
    EXPECT_EQ(AboutBox::window(), nullptr);
    EXPECT_EQ(window->hwnd(), nullptr);
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace honokaze::win32
