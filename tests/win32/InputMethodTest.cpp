#include "win32/common/InputMethod.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <imm.h>

#include <atomic>
#include <string>
#include <thread>

#include "tests/win32/MainWindowFixture.h"

// A function key pressed while the input method still composes in a box: the command reads the
// box as the user sees it, the composed text confirmed first. Driven through the IMM API, where
// the system's input method keeps a composition set that way (Wine's does; a Windows without a
// Japanese input method does not, and the test is skipped there).

namespace honokaze::win32 {
namespace {

// Closes any message box the UI thread opens, so that a command that read the wrong text
// (and refused it) fails the test instead of leaving it waiting for OK.
class MessageBoxCloser {
public:
    MessageBoxCloser() : thread_(GetCurrentThreadId()), helper_([this] { run(); }) {}
    MessageBoxCloser(const MessageBoxCloser&) = delete;
    MessageBoxCloser& operator=(const MessageBoxCloser&) = delete;
    ~MessageBoxCloser() {
        stop_ = true;
        helper_.join();
    }
    int closed() const { return closed_; }

private:
    void run() {
        while (!stop_) {
            EnumThreadWindows(
                thread_,
                [](HWND window, LPARAM lParam) -> BOOL {
                    wchar_t name[16] = {};
                    GetClassNameW(window, name, 16);
                    if (std::wstring(name) == L"#32770" && IsWindowVisible(window)) {
                        PostMessageW(window, WM_COMMAND, IDOK, 0);
                        ++reinterpret_cast<MessageBoxCloser*>(lParam)->closed_;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(this));
            Sleep(5);
        }
    }

    DWORD thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> closed_{0};
    std::thread helper_;
};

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
        ImmSetCompositionStringW(context, SCS_SETSTR, composed, sizeof composed - 2, nullptr, 0);
    const LONG pending = ImmGetCompositionStringW(context, GCS_COMPSTR, nullptr, 0);
    ImmReleaseContext(box, context);
    if (!set || pending <= 0) {
        GTEST_SKIP() << "the input method here keeps no composition set through IMM";
    }
    MessageBoxCloser closer;
    press(VK_F1);
    EXPECT_EQ(closer.closed(), 0) << "Start refused the box's text";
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
