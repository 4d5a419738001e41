#include "win32/common/InputMethod.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <imm.h>

#include <string>

#include "tests/win32/MainWindowFixture.h"
#include "tests/win32/support/MessageBoxAnswerer.h"

// A function key pressed while the input method still composes in a box: the command reads the
// box as the user sees it, the composed text confirmed first. Driven through the IMM API, where
// the system's input method keeps a composition set that way (Wine's does; a Windows without a
// Japanese input method does not, and the test is skipped there).

namespace honokaze::win32 {
namespace {

class InputMethodTest : public MainWindowFixture {};

TEST_F(InputMethodTest, AFunctionKeyConfirmsTheTextBeingComposedFirst) {
    ASSERT_TRUE(open());
    press(VK_F12);
    const HWND box = control(Text1Id);
    SetFocus(box);
    SetWindowTextW(box, L"");
    const HIMC context = ImmGetContext(box);
    if (context == nullptr) {
        GTEST_SKIP() << "the box has no input context here";
    }
    ImmSetOpenStatus(context, TRUE);
    wchar_t composed[] = L"20";
    const BOOL set =
        ImmSetCompositionStringW(context, SCS_SETSTR, composed,
                                 static_cast<DWORD>(sizeof composed - sizeof(wchar_t)), nullptr, 0);
    const LONG pending = ImmGetCompositionStringW(context, GCS_COMPSTR, nullptr, 0);
    ImmReleaseContext(box, context);
    if (!set || pending <= 0) {
        GTEST_SKIP() << "the input method here keeps no composition set through IMM";
    }
    {
        // A refusal of the box's text is answered, so that it fails the test without a hang.
        testsupport::MessageBoxAnswerer answerer;
        press(VK_F1);
        EXPECT_TRUE(answerer.finish().empty()) << "Start refused the box's text";
    }
    EXPECT_EQ(window->controller().state().phase, Phase::Reading);
    EXPECT_EQ(window->timer().interval(), 20u) << "Start read what the user saw";
    EXPECT_EQ(text(Text1Id), L"20");
    const HIMC after = ImmGetContext(box);
    EXPECT_EQ(ImmGetCompositionStringW(after, GCS_COMPSTR, nullptr, 0), 0) << "confirmed";
    ImmReleaseContext(box, after);
    EXPECT_TRUE(failures.empty());
}

}  // namespace
}  // namespace honokaze::win32
