/*
 * Runs the organiser's window as a separate process and works it through window messages, with the
 * window found once and its controls then reached by id. Button presses are posted, so the test
 * goes on while the handler runs or shows a message box; typing and most readings are sent with a
 * time limit, so a hung window cannot hold the test. The report's texts need a buffer inside the
 * other process, because the list view writes to an address of its own. Since a press returns at
 * once, callers follow it with a wait before they read the state.
 */
#include "tests/tools/organiser/windows/OrganiserDriver.h"

#include <commctrl.h>

#include <cstddef>
#include <stdexcept>

#include "tests/win32/support/TestEnvironment.h"
#include "tools/organiser/windows/OrganiserControlId.h"
#include "tools/organiser/windows/OrganiserWindow.h"
#include "win32/common/UniqueHandles.h"

namespace honokaze::testsupport {

namespace {

// An existing target is overwritten. A failure throws, so no test runs on a package that lacks one
// of its files.
void copy(const std::wstring& from, const std::wstring& to) {
    if (!CopyFileW(from.c_str(), to.c_str(), FALSE)) {
        throw std::runtime_error("cannot copy a file into the package");
    }
}

std::wstring systemFolder() {
    wchar_t folder[MAX_PATH];
    GetSystemDirectoryW(folder, MAX_PATH);
    return folder;
}

// A list view item's text, read through memory of the process the list lives in.
std::wstring remoteItemText(HANDLE process, HWND list, int item, int column) {
    // Item and text share one block, so one allocation, one write and one read serve both. LVITEMW
    // holds pointers, so the layout fits only while both processes have the same pointer size.
    struct Remote {
        LVITEMW item;
        wchar_t text[1024];
    };
    void* memory =
        VirtualAllocEx(process, nullptr, sizeof(Remote), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (memory == nullptr) {
        throw std::runtime_error("VirtualAllocEx failed");
    }
    Remote local{};
    local.item.iSubItem = column;
    local.item.cchTextMax = static_cast<int>(std::size(local.text));
    // This is the text's address in the other process; it must not be dereferenced here.
    local.item.pszText =
        reinterpret_cast<wchar_t*>(static_cast<char*>(memory) + offsetof(Remote, text));
    WriteProcessMemory(process, memory, &local, sizeof local, nullptr);
    SendMessageTimeoutW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item),
                        reinterpret_cast<LPARAM>(memory), SMTO_ABORTIFHUNG, 5000, nullptr);
    // If the message timed out before the list wrote anything, the zeros written above come back
    // and the text is empty.
    ReadProcessMemory(process, memory, &local, sizeof local, nullptr);
    VirtualFreeEx(process, memory, 0, MEM_RELEASE);
    local.text[std::size(local.text) - 1] = L'\0';
    return local.text;
}

}  // namespace

OrganiserPackage::OrganiserPackage() {
    installation_.writeWholeDeck();
    copy(ProgramProcess::programUnderTest(), folder() + L"\\honokaze.exe");
    CreateDirectoryW(tools().c_str(), nullptr);
    copy(TestEnvironment::path(L"HONOKAZE_ORGANISER"), window());
    copy(TestEnvironment::path(L"HONOKAZE_CHECKER"), checker());
    copy(TestEnvironment::path(L"HONOKAZE_POEMS"), poems());
}

OrganiserDriver::OrganiserDriver(const std::wstring& program, const std::wstring& argument)
    : process_(std::make_unique<ProgramProcess>(
          program, systemFolder(), argument.empty() ? L"" : L"\"" + argument + L"\"")) {}

HWND OrganiserDriver::window() {
    // A window that was not found is not remembered, so the next call waits again.
    if (window_ == nullptr) {
        window_ = process_->waitForWindow(win32::OrganiserWindow::kClassName, kDeadline);
    }
    return window_;
}

HWND OrganiserDriver::control(int id) {
    return GetDlgItem(window(), id);
}

void OrganiserDriver::press(int id) {
    // The command goes to the window itself and would arrive even for a disabled button, so a test
    // that cares checks enabled() first.
    PostMessageW(window(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(control(id)));
}

void OrganiserDriver::type(int id, const std::wstring& text) {
    // SetWindowTextW cannot change a control of another process; WM_SETTEXT can, and the system
    // carries the text across.
    SendMessageTimeoutW(control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                        SMTO_ABORTIFHUNG, 5000, nullptr);
}

std::wstring OrganiserDriver::text(int id) {
    return ProgramProcess::controlText(control(id));
}

bool OrganiserDriver::enabled(int id) {
    return IsWindowEnabled(control(id)) != FALSE;
}

bool OrganiserDriver::checked(int id) {
    DWORD_PTR state = 0;
    SendMessageTimeoutW(control(id), BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &state);
    return state == BST_CHECKED;
}

int OrganiserDriver::progress() {
    DWORD_PTR position = 0;
    SendMessageTimeoutW(control(win32::ProgressId), PBM_GETPOS, 0, 0, SMTO_ABORTIFHUNG, 5000,
                        &position);
    return static_cast<int>(position);
}

HWND OrganiserDriver::focus() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // GetFocus would answer for the test's own thread, so the window's thread is asked instead.
    const DWORD thread = GetWindowThreadProcessId(window(), nullptr);
    return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

std::vector<std::array<std::wstring, 3>> OrganiserDriver::reportRows() {
    const HWND list = control(win32::ReportListId);
    const win32::unique_handle process(OpenProcess(
        PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process_->id()));
    DWORD_PTR count = 0;
    SendMessageTimeoutW(list, LVM_GETITEMCOUNT, 0, 0, SMTO_ABORTIFHUNG, 5000, &count);
    std::vector<std::array<std::wstring, 3>> rows;
    for (int item = 0; item < static_cast<int>(count); ++item) {
        rows.push_back({remoteItemText(process.get(), list, item, 0),
                        remoteItemText(process.get(), list, item, 1),
                        remoteItemText(process.get(), list, item, 2)});
    }
    return rows;
}

std::wstring OrganiserDriver::answerMessage(int button) {
    const HWND box = process_->waitForMessageBox(kDeadline);
    if (box == nullptr) {
        return {};
    }
    // Read before the button is posted, since the text goes with the box.
    const std::wstring text = ProgramProcess::messageText(box);
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
    // Without this wait a following look for a message box could find the one just answered.
    waitFor([&] { return !IsWindow(box); });
    return text;
}

bool OrganiserDriver::waitUntilDone() {
    if (!waitFor([&] {
            return enabled(win32::MakeButtonId) || process_->waitForMessageBox(0) != nullptr;
        })) {
        return false;
    }
    DWORD_PTR ignored = 0;
    // WM_NULL does nothing, but it is answered only when the window's thread takes messages again,
    // either after its handler has returned or inside the message box's own loop.
    return SendMessageTimeoutW(window(), WM_NULL, 0, 0, SMTO_NORMAL, kDeadline, &ignored) != 0;
}

bool OrganiserDriver::waitFor(const std::function<bool()>& condition, DWORD milliseconds) {
    const ULONGLONG until = GetTickCount64() + milliseconds;
    while (!condition()) {
        // The condition is tried before the clock is looked at, so a limit of 0 still tests it
        // once.
        if (GetTickCount64() >= until) {
            return false;
        }
        Sleep(5);
    }
    return true;
}

}  // namespace honokaze::testsupport
