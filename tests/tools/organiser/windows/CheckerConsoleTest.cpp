// The checker as an organiser starts it from the package's tools folder: with no folder it
// checks the package's own; started by a double-click, in a console of its own, it waits for a
// key before that console closes; in a script (output to a pipe) it never waits.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "tests/tools/organiser/windows/OrganiserDriver.h"
#include "tests/tools/windows/ToolRun.h"
#include "tools/check_installation/CheckerTexts.h"
#include "win32/common/UniqueHandles.h"

namespace honokaze::testsupport {
namespace {

using win32::unique_handle;
using win32::unique_hfile;

constexpr const wchar_t* kSummaryStart = L"コマファイル 101 個と絵 ";

TEST(CheckerConsoleTest, WithoutAFolderItChecksTheOneAboveTools) {
    OrganiserPackage package;
    const ToolRun run = ToolRun::of(package.checker(), {});
    EXPECT_EQ(run.status, 0u) << ::testing::PrintToString(run.out);
    EXPECT_NE(run.out.find(L"fuda\\001.fuda: 注意: "), std::wstring::npos)
        << "the package's own deck, whose cards have a line each";
    EXPECT_NE(run.out.find(kSummaryStart), std::wstring::npos);
    EXPECT_NE(run.out.find(L"エラー 0 件"), std::wstring::npos);
    EXPECT_EQ(run.out.find(CheckerTexts(Language::Japanese).pressAnyKey()), std::wstring::npos)
        << "a script's run never waits";
}

// A console of the test's own making that the checker is started in and then has to itself, as
// Explorer gives a program it starts: the test lets go of it before the checker runs, and looks
// at it and types into it through the handles it kept.
class OwnConsole {
public:
    OwnConsole() {
        FreeConsole();
        AllocConsole();
        screen_.reset(open(L"CONOUT$"));
        input_.reset(open(L"CONIN$"));
    }
    ~OwnConsole() {
        for (int at = 0; at < 3; ++at) {
            SetStdHandle(kHandles[at], saved_[at]);
        }
    }
    // The test's part in the console ends; the checker's goes on.
    void leave() { FreeConsole(); }

    // Everything the console shows, as one text.
    std::wstring text() const {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        if (!GetConsoleScreenBufferInfo(screen_.get(), &info)) {
            return {};
        }
        std::wstring shown(static_cast<std::size_t>(info.dwSize.X) * info.dwSize.Y, L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen_.get(), shown.data(), static_cast<DWORD>(shown.size()),
                                    {0, 0}, &read);
        shown.resize(read);
        return shown;
    }

    void pressKey() const {
        INPUT_RECORD key[2] = {};
        for (int at = 0; at < 2; ++at) {
            key[at].EventType = KEY_EVENT;
            key[at].Event.KeyEvent.bKeyDown = at == 0;
            key[at].Event.KeyEvent.wRepeatCount = 1;
            key[at].Event.KeyEvent.wVirtualKeyCode = VK_SPACE;
            key[at].Event.KeyEvent.uChar.UnicodeChar = L' ';
        }
        DWORD written = 0;
        WriteConsoleInputW(input_.get(), key, 2, &written);
    }

private:
    static constexpr DWORD kHandles[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};

    static HANDLE open(const wchar_t* name) {
        return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    }

    // The test's own standard handles (its output to CTest), which a new console replaces.
    HANDLE saved_[3] = {GetStdHandle(kHandles[0]), GetStdHandle(kHandles[1]),
                        GetStdHandle(kHandles[2])};
    unique_hfile screen_;
    unique_hfile input_;
};

std::wstring tailOf(const std::wstring& text) {
    std::wstring tail = text.substr(text.size() > 400 ? text.size() - 400 : 0);
    while (!tail.empty() && tail.back() == L' ') {
        tail.pop_back();
    }
    return tail;
}

TEST(CheckerConsoleTest, InAConsoleOfItsOwnItWaitsForAKey) {
    OrganiserPackage package;
    OwnConsole console;
    std::wstring commandLine = L"\"" + package.checker() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcessW(package.checker().c_str(), commandLine.data(), nullptr, nullptr,
                               FALSE, CREATE_SUSPENDED, nullptr, nullptr, &startup, &info));
    const unique_handle process(info.hProcess);
    const unique_handle thread(info.hThread);
    console.leave();
    ResumeThread(thread.get());

    const std::wstring prompt = CheckerTexts(Language::Japanese).pressAnyKey();
    const bool prompted =
        OrganiserDriver::waitFor([&] { return console.text().find(prompt) != std::wstring::npos; });
    const std::wstring shown = console.text();
    const bool stillThere = WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
    console.pressKey();

    EXPECT_TRUE(prompted) << ::testing::PrintToString(tailOf(shown));
    EXPECT_NE(shown.find(kSummaryStart), std::wstring::npos) << "the result stays to be read";
    EXPECT_TRUE(stillThere) << "it waits for the key";
    ASSERT_EQ(WaitForSingleObject(process.get(), OrganiserDriver::kDeadline), WAIT_OBJECT_0)
        << "a key ends it";
    DWORD status = 1;
    GetExitCodeProcess(process.get(), &status);
    EXPECT_EQ(status, 0u);
}

}  // namespace
}  // namespace honokaze::testsupport
