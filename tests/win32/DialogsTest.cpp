#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "core/layout/Twips.h"
#include "tests/win32/MainWindowFixture.h"
#include "win32/dialogs/AboutBox.h"
#include "win32/dialogs/DisplaySizeDialog.h"

namespace honokaze::win32 {
namespace {

// Runs `act` on the display size dialog once its modal loop is running: a thread timer fires
// inside that loop, finds the dialog and drives it like a user would.
std::function<void(HWND)> pendingAction;

void CALLBACK actOnDialog(HWND, UINT, UINT_PTR id, DWORD) {
    const HWND dialog = FindWindowW(DisplaySizeDialog::kClassName, nullptr);
    if (dialog == nullptr) {
        return;  // not up yet: try again at the next beat
    }
    KillTimer(nullptr, id);
    auto act = std::move(pendingAction);
    pendingAction = nullptr;
    act(dialog);
}

class DialogsTest : public MainWindowFixture {
protected:
    void openDisplaySize(std::function<void(HWND)> act) {
        pendingAction = std::move(act);
        SetTimer(nullptr, 0, 10, actOnDialog);
        choose(mnuViewId);  // returns when the dialog has closed
        ASSERT_EQ(pendingAction, nullptr) << "the dialog was driven";
        EXPECT_EQ(FindWindowW(DisplaySizeDialog::kClassName, nullptr), nullptr) << "and is gone";
    }

    static void choose1024AndOk(HWND dialog) {
        SendMessageW(GetDlgItem(dialog, DisplaySizeDialog::opt1024Id), BM_CLICK, 0, 0);
        SendMessageW(GetDlgItem(dialog, DisplaySizeDialog::cmdOkId), BM_CLICK, 0, 0);
    }
    static void ok(HWND dialog) {
        SendMessageW(GetDlgItem(dialog, DisplaySizeDialog::cmdOkId), BM_CLICK, 0, 0);
    }

    int px(int twips) const { return Twips::toPixels(twips, window->dpi()); }

    SIZE outerSize() const {
        RECT rect;
        GetWindowRect(window->hwnd(), &rect);
        return {rect.right - rect.left, rect.bottom - rect.top};
    }
    RECT place(int id) const {
        RECT rect;
        GetWindowRect(control(id), &rect);
        MapWindowPoints(nullptr, window->hwnd(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    // The measures a layout gives, at the screen's resolution.
    void expectLayout(int width, int height, int pictureWidth, int pictureHeight, int label2,
                      int text2, int column, int text1) {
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
        for (const auto& f : fixed) {
            EXPECT_EQ(place(f.id).top, px(f.top)) << f.id;
            EXPECT_EQ(place(f.id).right - place(f.id).left, px(f.width)) << f.id;
        }
    }
    void expectSmallLayout() { expectLayout(9945, 8610, 7545, 7680, 7680, 8040, 7800, 8760); }
    void expectLargeLayout() {
        expectLayout(13250, 11025, 10825, 10095, 10930, 11290, 11050, 12010);
    }
};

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
        EXPECT_FALSE(IsWindowEnabled(window->hwnd())) << "modal: the main window takes no input";
        ok(dialog);
    });
    EXPECT_TRUE(IsWindowEnabled(window->hwnd()));
    expectSmallLayout();
}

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

TEST_F(DialogsTest, TheCloseBoxEscAndEnterOnAnOptionApplyNothing) {
    ASSERT_TRUE(open());
    RECT before;
    GetWindowRect(window->hwnd(), &before);
    const RECT pictureBefore = place(Image1Id);
    openDisplaySize([](HWND dialog) {
        SendMessageW(GetDlgItem(dialog, DisplaySizeDialog::opt1024Id), BM_CLICK, 0, 0);
        // Esc and Enter go through the dialog's keyboard handling and change nothing.
        for (UINT key : {VK_ESCAPE, VK_RETURN}) {
            MSG message{
                GetDlgItem(dialog, DisplaySizeDialog::opt1024Id), WM_KEYDOWN, key, 1, 0, {}};
            IsDialogMessageW(dialog, &message);
            EXPECT_TRUE(IsWindow(dialog)) << key;
        }
        SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    RECT after;
    GetWindowRect(window->hwnd(), &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    const RECT pictureAfter = place(Image1Id);
    EXPECT_TRUE(EqualRect(&pictureBefore, &pictureAfter));
    EXPECT_EQ(place(cmdStartId).left, px(7800));
}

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

TEST_F(DialogsTest, PlaybackGoesOnBehindTheDialogAndInTheNewPictureArea) {
    ASSERT_TRUE(open());
    window->applyLayoutStep({DisplayLayout::Target::WindowWidth, 9945});
    SetWindowTextW(control(Text1Id), L"10");
    click(cmdTestId);
    openDisplaySize([this](HWND dialog) {
        // The real timer ticks inside the dialog's loop.
        const ULONGLONG until = GetTickCount64() + 5000;
        MSG message;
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
    const int frame = window->controller().state().frameNo;
    tick();
    EXPECT_EQ(window->controller().state().frameNo, frame + 1) << "the frames keep coming";
}

using DpiTest = DialogsTest;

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
    EXPECT_EQ(font.lfHeight, -Twips::pointsToPixels(2775, window->dpi()));
}

class AboutBoxTest : public MainWindowFixture {
protected:
    void TearDown() override {
        if (const HWND box = AboutBox::window()) {
            DestroyWindow(box);
        }
        MainWindowFixture::TearDown();
    }
    int boxes() const {
        int count = 0;
        for (HWND w = FindWindowW(AboutBox::kClassName, nullptr); w != nullptr;
             w = FindWindowExW(nullptr, w, AboutBox::kClassName, nullptr)) {
            ++count;
        }
        return count;
    }
    static std::wstring textOf(HWND window) {
        wchar_t text[128] = {};
        GetWindowTextW(window, text, 128);
        return text;
    }
};

TEST_F(AboutBoxTest, ShowsNameVersionAndNoticeInAnOwnerlessToolWindow) {
    ASSERT_TRUE(open());
    choose(mnuVarId);
    const HWND box = AboutBox::window();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(textOf(box), L"バージョン情報");
    EXPECT_EQ(textOf(GetDlgItem(box, AboutBox::Label1Id)),
              L"ほのかぜ（日本語版） For Windows Var 0.99");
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
        EXPECT_EQ(GetWindowLongPtrW(label, GWL_STYLE) & SS_TYPEMASK, SS_LEFTNOWORDWRAP) << id;
        const std::wstring text = textOf(label);
        const HDC dc = GetDC(label);
        const HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, old);
        ReleaseDC(label, dc);
        RECT client;
        GetClientRect(label, &client);
        EXPECT_LE(extent.cx, client.right) << "the whole line fits its label: " << id;
        EXPECT_LE(extent.cy, client.bottom) << id;
    }
}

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
    EXPECT_FALSE(ended) << "closing the box never ends the program";
}

TEST_F(AboutBoxTest, TheGameGoesOnWhileItIsOpen) {
    ASSERT_TRUE(open());
    choose(mnuVarId);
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
