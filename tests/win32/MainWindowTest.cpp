/*
 * Drives the real main window through start-up, menus, keys, playback, failures and closing, and
 * checks the state each of these leaves. A test that needs different installation files writes or
 * removes them before open(), because the title picture is read while the window is created and
 * the frame files once a sequence is started. Clicks, menu choices and ticks are sent straight to
 * the window and have taken effect when the call returns, whereas keys are posted and travel
 * through the message loop. Results are read back from the controls, the controller's state, the
 * timer, and the failures and ended members that the fixture's AppLifetime callbacks fill in.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/PathRules.h"
#include "tests/support/Availability.h"
#include "tests/win32/MainWindowFixture.h"
#include "win32/common/Captions.h"
#include "win32/common/FittingFont.h"
#include "win32/common/JapaneseFont.h"

namespace honokaze::win32 {
namespace {

using MainWindowTest = MainWindowFixture;

// Expected rows for commands(): one 0 or 1 per button or menu entry, in the order documented
// there, so a change to that order must be made in these strings too.
constexpr const char* kReady = testsupport::Availability::kReady;
constexpr const char* kShuffled = testsupport::Availability::kShuffled;
constexpr const char* kStartedCard = testsupport::Availability::kStartedCard;

std::wstring className(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// GetWindowRect answers in screen coordinates. A RECT is laid out as two POINTs, so mapping 2
// points from the screen (nullptr) to the parent converts both corners at once, and the result
// does not depend on where the window stands.
RECT placeInParent(HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A control still using the system font answers WM_GETFONT with null. GetObjectW then fills in
// nothing and the zeroed LOGFONTW comes back, so this is useful just for controls that were given
// a font.
LOGFONTW fontOf(HWND control) {
    LOGFONTW font{};
    const auto handle = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    GetObjectW(handle, sizeof font, &font);
    return font;
}

// Reads by position, so entries without a command id, such as submenus, can be read too. The text
// comes back raw, with its & mnemonic and, after a tab, its shortcut. The zeroed buffer gives an
// empty string when there is no text.
std::wstring menuText(HMENU menu, UINT position) {
    wchar_t text[64] = {};
    GetMenuStringW(menu, position, text, 64, MF_BYPOSITION);
    return text;
}

TEST_F(MainWindowTest, OpensInTheStartUpState) {
    ASSERT_TRUE(open());
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(IsWindowVisible(window->hwnd()));
    EXPECT_EQ(commands(), kReady);
    EXPECT_EQ(text(Text1Id), L"500");
    EXPECT_EQ(text(Text2Id), L"100");
    EXPECT_EQ(window->sliderValue(), 500);
    EXPECT_EQ(window->timer().interval(), 500u);
    EXPECT_FALSE(window->timer().enabled());
    EXPECT_EQ(GetFocus(), control(Text1Id)) << "the first enabled control of the Tab order";
    EXPECT_EQ(window->picturePath(), install.pictureFolder() + L"\\題.bmp");

    wchar_t caption[64] = {};
    GetWindowTextW(window->hwnd(), caption, 64);
    EXPECT_STREQ(caption, L"ほのかぜ（日本語版） for Windows");
    const LONG_PTR style = GetWindowLongPtrW(window->hwnd(), GWL_STYLE);
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    RECT client;
    GetClientRect(window->hwnd(), &client);
    EXPECT_EQ(client.right, 655);
    EXPECT_EQ(client.bottom, 528);
}

// Compares each control with a table row, then checks separately what does not fit the table: the
// count's font, the edit styles and limits, the default button and the scroll range.
TEST_F(MainWindowTest, EveryControlHasItsKindCaptionPlaceAndFont) {
    ASSERT_TRUE(open());
    struct Case {
        int id;
        const wchar_t* kind;
        const wchar_t* caption;
        // right and bottom are exclusive: the row {520, 128, 577, 161} is a button 57 pixels wide
        // and 33 high.
        RECT place;      // pixels at 96 DPI
        int fontHeight;  // pixels, 0 for the system font
    };
    const Case cases[] = {
        {Image1Id, L"HonokazePictureArea", nullptr, {8, 8, 511, 520}, 0},
        {Label2Id, L"Static", L"残", {512, 8, 537, 33}, 21},
        {Text2Id, L"Edit", L"100", {536, 8, 649, 78}, 0},
        {Label1Id, L"Static", L"読み上げ速度", {520, 96, 649, 121}, 19},
        {cmdTestId, L"Button", L"テスト", {520, 128, 577, 161}, 19},
        {Text1Id, L"Edit", L"500", {584, 128, 649, 163}, 27},
        {HScroll1Id, L"ScrollBar", nullptr, {520, 168, 649, 201}, 0},
        {cmdStartId, L"Button", L"開始", {520, 232, 649, 305}, 37},
        {cmdNextId, L"Button", L"次の札", {520, 320, 649, 393}, 37},
        {cmdShuffleId, L"Button", L"札をきる", {520, 408, 649, 481}, 32},
    };
    // A null caption or a font height of 0 skips that check. Text2Id is such a row because its
    // font height may vary with the installed face; it is checked after the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const HWND ctl = control(c.id);
        ASSERT_NE(ctl, nullptr);
        EXPECT_EQ(className(ctl), c.kind);
        if (c.caption != nullptr) {
            EXPECT_EQ(text(c.id), c.caption);
        }
        const RECT place = placeInParent(ctl);
        EXPECT_EQ(place.left, c.place.left);
        EXPECT_EQ(place.top, c.place.top);
        EXPECT_EQ(place.right, c.place.right);
        EXPECT_EQ(place.bottom, c.place.bottom);
        if (c.fontHeight != 0) {
            const LOGFONTW font = fontOf(ctl);
            // A negative lfHeight asks for a character height, a positive one for a cell height
            // that includes internal leading, so the sign matters: 21 in the table is -21 here.
            EXPECT_EQ(font.lfHeight, -c.fontHeight);
            EXPECT_EQ(font.lfWeight, FW_BOLD);
            EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
            EXPECT_EQ(std::wstring(font.lfFaceName), window->fontFace());
        }
    }
    EXPECT_FALSE(window->fontFace().empty()) << "a Japanese Gothic face is installed here";

    // The count's font is 48 points, or as near as lets a substitute face show three digits.
    const LOGFONTW countFont = fontOf(control(Text2Id));
    EXPECT_EQ(countFont.lfWeight, FW_BOLD);
    // At 96 DPI, 48 points are 48 * 96 / 72 = 64 pixels, which is the upper bound. A wider
    // substitute face may be shrunk, but not below 48 pixels, which is 36 points.
    EXPECT_LE(-countFont.lfHeight, 64);
    EXPECT_GE(-countFont.lfHeight, 48);
    RECT box;
    GetClientRect(control(Text2Id), &box);
    // The widest count, 100, must fit the client area, measured with the font the control really
    // uses. This is what justifies a height under 64.
    EXPECT_LE(
        FittingFont::textWidth(
            reinterpret_cast<HFONT>(SendMessageW(control(Text2Id), WM_GETFONT, 0, 0)), L"100"),
        box.right);
    // With the preferred face no shrinking is accepted, so the range above narrows to exactly 64
    // pixels.
    if (window->fontFace() == JapaneseFont::kPreferredFace) {
        EXPECT_EQ(countFont.lfHeight, -64);
    }

    EXPECT_TRUE(GetWindowLongPtrW(control(Text1Id), GWL_STYLE) & ES_RIGHT);
    EXPECT_TRUE(GetWindowLongPtrW(control(Text2Id), GWL_STYLE) & ES_RIGHT);
    EXPECT_EQ(SendMessageW(control(Text2Id), EM_GETLIMITTEXT, 0, 0), 3);
    EXPECT_GE(SendMessageW(control(Text1Id), EM_GETLIMITTEXT, 0, 0), 32767);
    EXPECT_TRUE(GetWindowLongPtrW(control(Image1Id), GWL_STYLE) & WS_BORDER);
    // The button type is a number in the low bits and not a set of flags, so it is masked out and
    // compared whole. The default button is the one Enter presses when no other button has the
    // focus.
    EXPECT_EQ(GetWindowLongPtrW(control(cmdNextId), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);

    SCROLLINFO range{};
    range.cbSize = sizeof range;
    range.fMask = SIF_ALL;
    GetScrollInfo(control(HScroll1Id), SB_CTL, &range);
    EXPECT_EQ(range.nMin, 1);
    EXPECT_EQ(range.nMax, 3000);
    EXPECT_EQ(range.nPos, 500);
}

TEST_F(MainWindowTest, TheMenuBarHoldsItsFourMenus) {
    ASSERT_TRUE(open());
    const HMENU bar = window->menu();
    ASSERT_EQ(GetMenuItemCount(bar), 4);
    EXPECT_EQ(menuText(bar, 0), L"ファイル(&F)");
    EXPECT_EQ(menuText(bar, 1), L"設定(&E)");
    EXPECT_EQ(menuText(bar, 2), L"操作(&C)");
    EXPECT_EQ(menuText(bar, 3), L"ヘルプ(&H)");

    const HMENU file = GetSubMenu(bar, 0);
    ASSERT_EQ(GetMenuItemCount(file), 4);
    EXPECT_TRUE(GetMenuState(file, 0, MF_BYPOSITION) & MF_SEPARATOR)
        << "the File menu opens with a rule";
    EXPECT_EQ(menuText(file, 1), L"リセット(&R)");
    EXPECT_TRUE(GetMenuState(file, 2, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(menuText(file, 3), L"閉じる(&X)");

    const HMENU settings = GetSubMenu(bar, 1);
    ASSERT_EQ(GetMenuItemCount(settings), 1) << "the hidden entry is never seen";
    EXPECT_EQ(menuText(settings, 0), L"画面表示(&V)...");

    const HMENU game = GetSubMenu(bar, 2);
    ASSERT_EQ(GetMenuItemCount(game), 3);
    EXPECT_EQ(menuText(game, 0), L"開始(&G)\tF1");
    EXPECT_EQ(menuText(game, 1), L"次の札(&N)\tF2");
    EXPECT_EQ(menuText(game, 2), L"札をきる(&S)\tF12");
    EXPECT_EQ(menuText(GetSubMenu(bar, 3), 0), L"バージョン情報(&A)...");
    // menuEnabled looks entries up by command id, which searches the submenus as well as the bar.
    EXPECT_TRUE(menuEnabled(mnuViewId));
    EXPECT_TRUE(menuEnabled(mnuVarId));
    EXPECT_TRUE(menuEnabled(mnuExitId));
}

// Walks through the command states in order: F12 has to come before F1, because Start becomes
// available by shuffling.
TEST_F(MainWindowTest, FunctionKeysActOnlyWhileTheirEntryIsEnabled) {
    ASSERT_TRUE(open());
    press(VK_F1);
    press(VK_F2);
    EXPECT_EQ(commands(), kReady) << "F1 and F2 do nothing at start-up";
    EXPECT_EQ(window->controller().state().phase, Phase::Ready);

    press(VK_F12);
    EXPECT_EQ(commands(), kShuffled);
    // auto makes a copy, so the second shuffle cannot change the order it is compared with.
    const auto order = window->controller().state().cardOrder;
    press(VK_F12);
    EXPECT_NE(window->controller().state().cardOrder, order) << "F12 shuffles again";

    press(VK_F1);
    EXPECT_EQ(commands(), kStartedCard);
    EXPECT_EQ(window->controller().state().phase, Phase::Reading);
}

TEST_F(MainWindowTest, EnterPressesNextOnlyWhileItIsEnabledUnlessAButtonHasTheFocus) {
    ASSERT_TRUE(open());
    SetFocus(control(Text1Id));
    press(VK_RETURN);
    EXPECT_EQ(window->controller().state().deckPos, 0) << "Next is off";

    click(cmdShuffleId);
    click(cmdStartId);
    // Ticks until the phase is Ready again, giving up after 1000. click() sends its command
    // whether or not the button is enabled, so the assertion below confirms that Next is on before
    // Enter is tried.
    ticksToEnd();
    ASSERT_TRUE(IsWindowEnabled(control(cmdNextId)));
    SetFocus(control(Text1Id));
    press(VK_RETURN);
    EXPECT_EQ(window->controller().state().deckPos, 2) << "Enter in the speed box acts as Next";
    ticksToEnd();

    // Reset brings the window back to a state where Test can be used. Next is the default button,
    // yet the focused Test button must take the Enter.
    choose(mnuResetId);
    SetFocus(control(cmdTestId));
    press(VK_RETURN);
    EXPECT_EQ(window->controller().state().phase, Phase::Testing)
        << "Enter presses the focused button";
}

TEST_F(MainWindowTest, TheFocusLeavesAButtonThatTurnsOff) {
    ASSERT_TRUE(open());
    SetFocus(control(cmdShuffleId));
    click(cmdShuffleId);
    // Both checks are needed: with the focus nowhere, GetFocus() returns null, which would also
    // differ from the button, and the keyboard would be dead.
    EXPECT_NE(GetFocus(), nullptr);
    EXPECT_NE(GetFocus(), control(cmdShuffleId));
}

// Two ticks leave the card partway through, with the timer still running. Reset must then stop the
// timer, empty the frame list and restore the count and the title picture, while the speed stays
// as it was.
TEST_F(MainWindowTest, ResetCutsACardShort) {
    ASSERT_TRUE(open());
    click(cmdShuffleId);
    click(cmdStartId);
    tick();
    tick();
    EXPECT_TRUE(window->timer().enabled());
    choose(mnuResetId);
    EXPECT_FALSE(window->timer().enabled());
    EXPECT_EQ(commands(), kReady);
    EXPECT_EQ(text(Text2Id), L"100");
    EXPECT_EQ(window->picturePath(), install.pictureFolder() + L"\\題.bmp");
    EXPECT_TRUE(window->controller().state().frameList.empty());
    EXPECT_EQ(text(Text1Id), L"500");
}

TEST_F(MainWindowTest, ATickPlaysTheNextFrameIntoThePictureArea) {
    ASSERT_TRUE(open());
    click(cmdTestId);
    EXPECT_TRUE(window->timer().enabled());
    EXPECT_EQ(window->picturePath(), install.pictureFolder() + L"\\題.bmp")
        << "the click shows no frame";
    // No messages are pumped in this loop, so the timer's own ticks cannot slip in: frame n is
    // shown by the n+1st tick() and by nothing else. The 72nd tick shows t71 and stops the timer.
    for (int frame = 0; frame < 72; ++frame) {
        tick();
        ASSERT_EQ(window->picturePath(), picture(L"t" + std::to_wstring(frame)));
    }
    EXPECT_FALSE(window->timer().enabled());
    EXPECT_EQ(commands(), kReady);
    tick();
    EXPECT_EQ(window->picturePath(), picture(L"t71")) << "the last frame stays";
}

struct PlaybackCase {
    const char* name;
    int lines;
    // The smaller of lines and 72, since playback ends after 72 frames however long the file is.
    int shownLines;  // how many different lines the 72 frames show
};

class PlaybackTest : public MainWindowFixture,
                     public ::testing::WithParamInterface<PlaybackCase> {};

TEST_P(PlaybackTest, ShowsTheFileLinesInTurn) {
    std::vector<std::wstring> lines;
    for (int i = 0; i < GetParam().lines; ++i) {
        lines.push_back(L"t" + std::to_wstring(i % 72));
    }
    install.writeFrameFile(L"test.fuda", lines);
    ASSERT_TRUE(open());
    click(cmdTestId);
    for (int frame = 0; frame < 72; ++frame) {
        tick();
        // A short file starts over when its lines run out. With 30 lines, frame 30 shows t0 again
        // and frame 71 shows t11, as 71 % 30 = 11.
        ASSERT_EQ(window->picturePath(),
                  picture(L"t" + std::to_wstring(frame % GetParam().shownLines)))
            << frame;
    }
    EXPECT_EQ(window->controller().state().phase, Phase::Ready);
    EXPECT_TRUE(failures.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, PlaybackTest,
                         ::testing::Values(PlaybackCase{"OneLine", 1, 1},
                                           PlaybackCase{"FewerLines", 30, 30},
                                           PlaybackCase{"ExactlyTheTotal", 72, 72},
                                           PlaybackCase{"MoreLines", 100, 72},
                                           PlaybackCase{"AtTheRowLimit", 455, 72}),
                         [](const auto& row) { return row.param.name; });

// 456 lines are one more than the largest file PlaybackTest plays through. The first 71 ticks pass
// without a failure and the 72nd reports one, naming both the file and the limit of 455.
TEST_F(MainWindowTest, TooManyLinesFailOnTheTickThatWouldPassTheRowLimit) {
    install.writeFrameFile(L"test.fuda", std::vector<std::wstring>(456, L"t0"));
    ASSERT_TRUE(open());
    click(cmdTestId);
    for (int frame = 0; frame < 71; ++frame) {
        tick();
    }
    EXPECT_TRUE(failures.empty());
    tick();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(install.cardFolder() + L"\\test.fuda"), std::wstring::npos);
    EXPECT_NE(failures[0].find(L"455"), std::wstring::npos);
    EXPECT_FALSE(window->timer().enabled()) << "no tick runs behind the failure message";
    tick();
    EXPECT_EQ(failures.size(), 1u) << "nothing runs once the program is ending";
}

struct FailureCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and work on
    // the installation passed to them.
    void (*breakIt)(testsupport::TestInstallation&);
    const wchar_t* file;  // under the installation folder
    // True when the damage makes open() fail, as with the title picture; false when it shows after
    // Test is clicked and one tick has run.
    bool atStartUp;
};

class FailureTest : public MainWindowFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, NamesTheFileAndEndsTheHandler) {
    // SetUp has already written a whole deck, so this damages one file of an otherwise complete
    // installation. It must run before open(), which reads the title picture.
    GetParam().breakIt(install);
    if (GetParam().atStartUp) {
        EXPECT_FALSE(open());
        EXPECT_FALSE(IsWindowVisible(window->hwnd())) << "the window is never shown";
    } else {
        ASSERT_TRUE(open());
        click(cmdTestId);
        tick();
    }
    // Exactly one message is expected, so a failure must not be reported again by a later step.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(install.folder() + GetParam().file), std::wstring::npos)
        << failures[0].size();
    EXPECT_NE(failures[0].find(L"プログラムを終了します。"), std::wstring::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Installations, FailureTest,
    ::testing::Values(
        FailureCase{"MissingTitlePicture",
                    [](auto& i) { i.remove(i.pictureFolder() + L"\\題.bmp"); }, L"\\50\\題.bmp",
                    true},
        FailureCase{"TitleIsNotABmp",
                    [](auto& i) { i.writeFile(i.pictureFolder() + L"\\題.bmp", "hello"); },
                    L"\\50\\題.bmp", true},
        FailureCase{
            "TruncatedTitle",
            [](auto& i) {
                // Cutting to 200 bytes keeps the start of the file, unlike the "hello" case, but
                // leaves too little for 64 rows of 64 pixels.
                i.writeFile(
                    i.pictureFolder() + L"\\題.bmp",
                    testsupport::TestInstallation::bmp(RGB(1, 2, 3), 64, 64).substr(0, 200));
            },
            L"\\50\\題.bmp", true},
        FailureCase{"MissingTestFile", [](auto& i) { i.remove(i.cardFolder() + L"\\test.fuda"); },
                    L"\\fuda\\test.fuda", false},
        FailureCase{"EmptyTestFile",
                    [](auto& i) { i.writeFile(i.cardFolder() + L"\\test.fuda", ""); },
                    L"\\fuda\\test.fuda", false},
        FailureCase{"MissingFramePicture",
                    [](auto& i) { i.remove(i.pictureFolder() + L"\\t0.bmp"); }, L"\\50\\t0.bmp",
                    false},
        FailureCase{"FramePictureIsNotABmp",
                    [](auto& i) { i.writeFile(i.pictureFolder() + L"\\t0.bmp", "BMxx"); },
                    L"\\50\\t0.bmp", false}),
    [](const auto& row) { return row.param.name; });

// The menu command is sent and not posted, so the window must already be destroyed when choose()
// returns, without waiting for the sequence to finish.
TEST_F(MainWindowTest, ExitClosesTheWindowAtOnceWhateverPlays) {
    ASSERT_TRUE(open());
    click(cmdTestId);
    tick();
    choose(mnuExitId);
    EXPECT_EQ(window->hwnd(), nullptr);
    EXPECT_TRUE(ended);
}

// WM_CLOSE is what the title bar's close button leads to; it must reach the same end as the Exit
// entry, including the ended callback.
TEST_F(MainWindowTest, TheCloseBoxEndsTheProgram) {
    ASSERT_TRUE(open());
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(window->hwnd(), nullptr);
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace honokaze::win32
