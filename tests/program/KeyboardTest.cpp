#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "tests/program/ProgramProcess.h"
#include "tests/win32/support/TestInstallation.h"
#include "win32/app/ControlId.h"

// The program driven with real keys and a real mouse click through the X server, the way a
// user reaches it: xdotool sends them, the program's controls are read from here.

namespace honokaze::testsupport {
namespace {

constexpr ULONGLONG kPatience = 20000;  // only so that a fault cannot hang the suite

// A Unix path for a Windows one, as Wine maps them.
std::string unixPath(const std::wstring& path) {
    using ToUnix = char*(CDECL*)(const wchar_t*);
    const auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (toUnix == nullptr) {
        return {};
    }
    char* converted = toUnix(path.c_str());
    if (converted == nullptr) {
        return {};
    }
    std::string result = converted;
    HeapFree(GetProcessHeap(), 0, converted);
    return result;
}

std::string readFile(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return {};
    }
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        bytes.append(buffer, got);
    }
    CloseHandle(file);
    return bytes;
}

void writeFile(const std::wstring& path, const std::string& bytes) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// Runs commands of the Unix shell beside Wine and waits for each. Wine starts a program given
// by its Unix path as a Unix process but hands back no handle to wait on, so each command
// leaves its exit status in a file of the given folder, which is polled.
class UnixShell {
public:
    struct Result {
        int status = -1;  // -1 when the command did not end in time
        std::string output;
    };

    explicit UnixShell(std::wstring folder)
        : folder_(std::move(folder)), unixFolder_(unixPath(folder_)) {}

    bool available() const { return !unixFolder_.empty(); }

    Result run(const std::string& command) {
        const std::string name = "command" + std::to_string(++count_);
        writeFile(folder_ + L"\\" + widen(name) + L".sh",
                  "{ " + command + "\n} >'" + unixFolder_ + "/" + name + ".out' 2>&1\necho $? >'" +
                      unixFolder_ + "/" + name + ".part'\nmv '" + unixFolder_ + "/" + name +
                      ".part' '" + unixFolder_ + "/" + name + ".status'\n");
        std::wstring commandLine =
            L"/bin/sh \"" + widen(unixFolder_) + L"/" + widen(name) + L".sh\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &info)) {
            return {};
        }
        // A Unix process comes without handles; a Windows one would bring them.
        if (info.hProcess != nullptr) {
            CloseHandle(info.hThread);
            CloseHandle(info.hProcess);
        }
        const std::wstring status = folder_ + L"\\" + widen(name) + L".status";
        const ULONGLONG until = GetTickCount64() + kPatience;
        while (GetFileAttributesW(status.c_str()) == INVALID_FILE_ATTRIBUTES) {
            if (GetTickCount64() >= until) {
                return {};
            }
            Sleep(10);
        }
        Result result;
        result.status = std::stoi(readFile(status));
        result.output = readFile(folder_ + L"\\" + widen(name) + L".out");
        return result;
    }

private:
    static std::wstring widen(const std::string& text) {
        const int size =
            MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(size), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                            size);
        return wide;
    }

    std::wstring folder_;
    std::string unixFolder_;
    int count_ = 0;
};

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        install.writeWholeDeck();
        program = install.folder() + L"\\honokaze.exe";
        ASSERT_TRUE(CopyFileW(ProgramProcess::programUnderTest().c_str(), program.c_str(), FALSE));
        CreateDirectoryW(shellFolder().c_str(), nullptr);
        shell = std::make_unique<UnixShell>(shellFolder());
        if (!shell->available()) {
            GTEST_SKIP() << "real keys come through the X server, which only Wine has";
        }
        const UnixShell::Result found = shell->run("command -v xdotool");
        ASSERT_EQ(found.status, 0) << "xdotool is installed";

        process = std::make_unique<ProgramProcess>(program, install.folder());
        window = process->waitForMainWindow();
        ASSERT_NE(window, nullptr);
        // The X window that shows the main window: Wine keeps its id as a property of the
        // window. Other programs' windows may carry the same title.
        xWindow = std::to_string(
            reinterpret_cast<UINT_PTR>(GetPropW(window, L"__wine_x11_whole_window")));
        ASSERT_NE(xWindow, "0");
        const UnixShell::Result title = shell->run("timeout 10 xdotool getwindowname " + xWindow);
        ASSERT_EQ(title.status, 0) << title.output;
        EXPECT_NE(title.output.find("for Windows"), std::string::npos) << title.output;
    }

    void TearDown() override {
        if (process && window != nullptr && IsWindow(window)) {
            PostMessageW(window, WM_CLOSE, 0, 0);
            EXPECT_EQ(process->waitForExit(), 0u);
        }
    }

    // Keys pressed and let go on the main window, which gets the keyboard first.
    void keys(const std::string& names) {
        const UnixShell::Result sent =
            shell->run("timeout 10 xdotool windowfocus --sync " + xWindow + " key " + names);
        ASSERT_EQ(sent.status, 0) << sent.output;
    }

    // Keys pressed as a person presses them after the last one: to whatever has the keyboard
    // now, with nothing activated first.
    void keysAsTyped(const std::string& names) {
        const UnixShell::Result sent = shell->run("timeout 10 xdotool key --delay 100 " + names);
        ASSERT_EQ(sent.status, 0) << sent.output;
    }

    // A click with the left button in the middle of a control of the main window.
    void clickOn(int id) {
        RECT place{};
        GetWindowRect(control(id), &place);
        const std::string x = std::to_string((place.left + place.right) / 2);
        const std::string y = std::to_string((place.top + place.bottom) / 2);
        const UnixShell::Result sent =
            shell->run("timeout 10 xdotool mousemove --sync " + x + " " + y + " click 1");
        ASSERT_EQ(sent.status, 0) << sent.output;
    }

    HWND control(int id) const { return GetDlgItem(window, id); }
    bool enabled(int id) const { return IsWindowEnabled(control(id)) != FALSE; }
    std::wstring text(int id) const { return ProgramProcess::controlText(control(id)); }
    // The buttons' state in the order Start, Next, Shuffle, Test, as 0 and 1.
    std::string buttons() const {
        std::string row;
        for (int id :
             {win32::cmdStartId, win32::cmdNextId, win32::cmdShuffleId, win32::cmdTestId}) {
            row += enabled(id) ? '1' : '0';
        }
        return row;
    }
    // Waits until the buttons show the row; false when they did not within the patience.
    bool waitForButtons(const std::string& row) const {
        return waitUntil([&] { return buttons() == row; });
    }
    bool waitForCount(const std::wstring& count) const {
        return waitUntil([&] { return text(win32::Text2Id) == count; });
    }
    bool waitUntil(const std::function<bool()>& done) const {
        return process->waitUntil(done, static_cast<DWORD>(kPatience));
    }

    // The shell's commands and their results, removed with the installation.
    std::wstring shellFolder() const { return install.folder() + L"\\shell"; }

    TestInstallation install;
    std::unique_ptr<UnixShell> shell;
    std::wstring program;
    std::unique_ptr<ProgramProcess> process;
    HWND window = nullptr;
    std::string xWindow;
};

// Start Next Shuffle Test
constexpr const char* kReady = "0011";
constexpr const char* kShuffled = "1000";
constexpr const char* kCardEnded = "0100";

TEST_F(KeyboardTest, FunctionKeysEnterAndAClickPlayTheGame) {
    ASSERT_EQ(buttons(), kReady);
    // The speed box has the focus with its text selected: typing replaces it.
    keys("1");
    EXPECT_TRUE(waitUntil([&] { return text(win32::Text1Id) == L"1"; }))
        << "typed into the speed box";

    // F2 does nothing before the game has started (it would count a card); F12 shuffles.
    keys("F2 F12");
    ASSERT_TRUE(waitForButtons(kShuffled)) << buttons();
    EXPECT_EQ(text(win32::Text2Id), L"100");

    keys("F1");
    ASSERT_TRUE(waitUntil([&] { return !enabled(win32::cmdStartId); })) << "started: " << buttons();
    ASSERT_TRUE(waitForButtons(kCardEnded)) << "the first card is read: " << buttons();
    EXPECT_EQ(text(win32::Text2Id), L"100");

    // Each way to Next counts a card, and the card is read to its end.
    keys("F2");
    ASSERT_TRUE(waitForCount(L"99")) << "F2: " << buttons();
    ASSERT_TRUE(waitForButtons(kCardEnded)) << buttons();

    keys("Return");
    ASSERT_TRUE(waitForCount(L"98")) << "Enter: " << buttons();
    ASSERT_TRUE(waitForButtons(kCardEnded)) << buttons();

    clickOn(win32::cmdNextId);
    ASSERT_TRUE(waitForCount(L"97")) << "the click: " << buttons();
    ASSERT_TRUE(waitForButtons(kCardEnded)) << buttons();
    EXPECT_EQ(process->waitForMessageBox(0), nullptr) << "no message, no failure";
}

TEST_F(KeyboardTest, TheKeyboardIsNeverLeftNowhereAfterADialog) {
    // The display size dialog from the menu by keys, closed with OK by keys; then F12 as the
    // next key goes to the main window.
    keys("alt+e v");
    ASSERT_TRUE(waitUntil([] { return FindWindowW(L"HonokazeDisplaySize", nullptr) != nullptr; }));
    keysAsTyped("Tab Return");
    ASSERT_TRUE(waitUntil([] { return FindWindowW(L"HonokazeDisplaySize", nullptr) == nullptr; }));
    keysAsTyped("F12");
    EXPECT_TRUE(waitForButtons(kShuffled)) << "F12 after the dialog: " << buttons();

    // The About box brought to the front again by its menu entry closes with Enter.
    keysAsTyped("alt+h a");
    ASSERT_TRUE(waitUntil([] { return FindWindowW(L"HonokazeAbout", nullptr) != nullptr; }));
    clickOn(win32::Text2Id);
    keysAsTyped("alt+h a Return");
    EXPECT_TRUE(waitUntil([] { return FindWindowW(L"HonokazeAbout", nullptr) == nullptr; }))
        << "Enter closed the About box";
}

}  // namespace
}  // namespace honokaze::testsupport
