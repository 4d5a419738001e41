/*
 * Puts up real message boxes through ModalMessage::show and checks ownership and input state while
 * they are open, then activation and focus once they have closed. The call does not return while
 * its box is up, so each test creates a MessageBoxAnswerer beforehand, whose condition looks at
 * the box found on the test's thread. Its finish then yields the boxes met, with their text and
 * whether the condition held.
 */
#include "win32/common/ModalMessage.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "tests/win32/MainWindowFixture.h"
#include "tests/win32/support/MessageBoxAnswerer.h"
#include "win32/dialogs/AboutBox.h"

// A message box modal to the whole program: owned by the window on screen, every other window
// of the program waiting behind it, and the one that was active active again once it closes.

namespace honokaze::win32 {
namespace {

using testsupport::AnsweredBox;
using testsupport::MessageBoxAnswerer;

class ModalMessageTest : public MainWindowFixture {
protected:
    // The About box can outlive a test body, also one that an assertion ended early, so it goes
    // before the base fixture is torn down.
    void TearDown() override {
        if (const HWND box = AboutBox::window()) {
            DestroyWindow(box);
        }
        MainWindowFixture::TearDown();
    }
};

TEST_F(ModalMessageTest, TheAboutBoxWaitsBehindTheMainWindowsMessageAndIsActiveAgainAfter) {
    ASSERT_TRUE(open());
    choose(mnuVarId);
    const HWND about = AboutBox::window();
    ASSERT_EQ(GetActiveWindow(), about);
    const HWND main = window->hwnd();
    const DWORD thread = GetCurrentThreadId();
    std::vector<AnsweredBox> boxes;
    {
        MessageBoxAnswerer answerer([main, about, thread] {
            // A message box by itself disables only its owner, so the test on about is what shows
            // that the rest of the program is blocked too.
            const HWND box = MessageBoxAnswerer::findBox(thread);
            return GetWindow(box, GW_OWNER) == main && !IsWindowEnabled(main) &&
                   !IsWindowEnabled(about);
        });
        ModalMessage::show(main, L"お知らせ", 0);
        boxes = answerer.finish();
    }
    // An assertion, since the checks that follow index boxes[0].
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"お知らせ");
    EXPECT_TRUE(boxes[0].conditionHeld) << "owned by the main window, neither window took input";
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_TRUE(IsWindowEnabled(about));
    EXPECT_EQ(GetActiveWindow(), about) << "not the owner Windows activates";
    EXPECT_EQ(GetFocus(), GetDlgItem(about, AboutBox::cmdOkId));
}

TEST_F(ModalMessageTest, WithoutAWindowOnScreenTheBoxStandsAlone) {
    ASSERT_TRUE(open());
    ShowWindow(window->hwnd(), SW_HIDE);  // as before the main window first shows
    const DWORD thread = GetCurrentThreadId();
    std::vector<AnsweredBox> boxes;
    {
        MessageBoxAnswerer answerer([thread] {
            return GetWindow(MessageBoxAnswerer::findBox(thread), GW_OWNER) == nullptr;
        });
        ModalMessage::show(window->hwnd(), L"起動できません", MB_ICONERROR);
        boxes = answerer.finish();
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].conditionHeld) << "no owner that does not show";
}

}  // namespace
}  // namespace honokaze::win32
