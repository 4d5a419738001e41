#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace honokaze::testsupport {

// A message box the UI thread opened, answered from the helper.
struct AnsweredBox {
    std::wstring text;
    bool conditionHeld;  // the condition to wait for held when it was closed
};

// Answers the message boxes this (the UI) thread opens while a handler runs: a helper thread
// watches for them, waits for a condition (read from the helper thread, so it may only look at
// what is safe to read there) and presses OK. A condition that does not come within the
// patience (only there so that a fault cannot hang a test) is given up.
class MessageBoxAnswerer {
public:
    static constexpr ULONGLONG kPatienceMs = 30000;

    explicit MessageBoxAnswerer(std::function<bool()> closeWhen = [] { return true; })
        : uiThread_(GetCurrentThreadId()),
          closeWhen_(std::move(closeWhen)),
          helper_([this] { run(); }) {}
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;
    ~MessageBoxAnswerer() { finish(); }

    // Stops the helper and gives the boxes it answered.
    const std::vector<AnsweredBox>& finish() {
        stop_ = true;
        if (helper_.joinable()) {
            helper_.join();
        }
        return answered_;
    }

    // The open message box of the thread, if any.
    static HWND findBox(DWORD thread) {
        HWND found = nullptr;
        EnumThreadWindows(
            thread,
            [](HWND window, LPARAM lParam) -> BOOL {
                wchar_t name[16] = {};
                GetClassNameW(window, name, 16);
                if (std::wstring(name) == L"#32770" && IsWindowVisible(window)) {
                    *reinterpret_cast<HWND*>(lParam) = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }

private:
    void run() {
        while (!stop_) {
            const HWND box = findBox(uiThread_);
            if (box == nullptr) {
                Sleep(1);
                continue;
            }
            const ULONGLONG until = GetTickCount64() + kPatienceMs;
            bool held = closeWhen_();
            while (!held && GetTickCount64() < until) {
                Sleep(1);
                held = closeWhen_();
            }
            wchar_t text[256] = {};
            // Reads the text without a message to the UI thread.
            InternalGetWindowText(GetDlgItem(box, 0xFFFF), text, 256);
            answered_.push_back({text, held});
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            while (IsWindow(box) && GetTickCount64() < until + kPatienceMs) {
                Sleep(1);
            }
        }
    }

    DWORD uiThread_;
    std::function<bool()> closeWhen_;
    std::atomic<bool> stop_{false};
    std::vector<AnsweredBox> answered_;  // read only once the helper has ended
    std::thread helper_;
};

}  // namespace honokaze::testsupport
