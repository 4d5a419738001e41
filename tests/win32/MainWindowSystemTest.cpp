#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/data/AppError.h"
#include "tests/win32/MainWindowFixture.h"
#include "win32/app/MainWindow.h"
#include "win32/common/Captions.h"
#include "win32/common/SystemError.h"

// The main window's dealings with the system for its menu and its shortcut keys, through what
// it asks of it (MainWindow::System): a call the system refuses ends the program with a
// message that names what could not be made and the system's reason, and leaves nothing behind.

namespace honokaze::win32 {
namespace {

enum class Call { CreateMenu, CreatePopupMenu, AppendMenu, CreateAcceleratorTable };

// The one call the system refuses: the n-th of its kind (of AppendMenu, the n-th with these
// flags), with this error.
struct Refusal {
    Call call;
    int nth;
    UINT appendFlags;
    DWORD error;
};

Refusal refusal;
int calls = 0;             // of the refused kind so far
std::vector<HMENU> menus;  // every menu the window was given
bool refuses(Call call, UINT appendFlags = 0) {
    if (call != refusal.call || appendFlags != refusal.appendFlags || ++calls != refusal.nth) {
        return false;
    }
    SetLastError(refusal.error);
    return true;
}

HMENU WINAPI createMenu() {
    return refuses(Call::CreateMenu) ? nullptr : menus.emplace_back(CreateMenu());
}
HMENU WINAPI createPopupMenu() {
    return refuses(Call::CreatePopupMenu) ? nullptr : menus.emplace_back(CreatePopupMenu());
}
BOOL WINAPI appendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCWSTR item) {
    return refuses(Call::AppendMenu, flags) ? FALSE : AppendMenuW(menu, flags, id, item);
}
HACCEL WINAPI createAcceleratorTable(LPACCEL keys, int count) {
    return refuses(Call::CreateAcceleratorTable) ? nullptr : CreateAcceleratorTableW(keys, count);
}

constexpr MainWindow::System kRefusingSystem{createMenu, createPopupMenu, appendMenu,
                                             createAcceleratorTable};

// One refused call, and what the message names.
struct RefusedCall {
    const char* name;
    Refusal refusal;
    const wchar_t* what;
};

void PrintTo(const RefusedCall& refused, std::ostream* out) {
    *out << refused.name;
}

class MainWindowSystemTest : public MainWindowFixture,
                             public ::testing::WithParamInterface<RefusedCall> {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        calls = 0;
        menus.clear();
    }
};

TEST_P(MainWindowSystemTest, EndsTheProgramNamingWhatWasRefusedAndWhyLeavingNothingBehind) {
    const RefusedCall& c = GetParam();
    refusal = c.refusal;
    EXPECT_FALSE(open(kRefusingSystem));
    ASSERT_EQ(calls, c.refusal.nth) << "the refused call was made";
    const std::wstring reason = SystemError::describe(c.refusal.error);
    EXPECT_FALSE(reason.empty());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], AppError(Captions::notCreated(c.what, reason)).message());
    EXPECT_EQ(window->hwnd(), nullptr);
    EXPECT_EQ(FindWindowW(MainWindow::kClassName, nullptr), nullptr) << "no window is left";
    for (const HMENU menu : menus) {
        EXPECT_FALSE(IsMenu(menu)) << "no menu is left";
    }
}

INSTANTIATE_TEST_SUITE_P(
    RefusedCalls, MainWindowSystemTest,
    ::testing::Values(RefusedCall{"TheMenuBar",
                                  {Call::CreateMenu, 1, 0, ERROR_NOT_ENOUGH_MEMORY},
                                  Captions::kMenu},
                      RefusedCall{"TheThirdMenu",
                                  {Call::CreatePopupMenu, 3, 0, ERROR_NO_SYSTEM_RESOURCES},
                                  Captions::kMenu},
                      RefusedCall{"AnEntry",
                                  {Call::AppendMenu, 2, MF_STRING, ERROR_NOT_ENOUGH_MEMORY},
                                  Captions::kMenu},
                      RefusedCall{"ASeparatorLine",
                                  {Call::AppendMenu, 1, MF_SEPARATOR, ERROR_OUTOFMEMORY},
                                  Captions::kMenu},
                      RefusedCall{"AMenuPutOnTheBar",
                                  {Call::AppendMenu, 2, MF_POPUP, ERROR_NO_SYSTEM_RESOURCES},
                                  Captions::kMenu},
                      RefusedCall{"TheShortcutKeys",
                                  {Call::CreateAcceleratorTable, 1, 0, ERROR_NOT_ENOUGH_MEMORY},
                                  Captions::kShortcutKeys}),
    [](const ::testing::TestParamInfo<RefusedCall>& info) { return info.param.name; });

using MainWindowPassedSystemTest = MainWindowFixture;

TEST_F(MainWindowPassedSystemTest, ASystemThatRefusesNothingGivesTheWindowItsMenuToKeepAndDestroy) {
    refusal = {Call::CreateMenu, 0, 0, ERROR_SUCCESS};  // the 0th call: none
    menus.clear();
    ASSERT_TRUE(open(kRefusingSystem));
    EXPECT_TRUE(failures.empty());
    ASSERT_EQ(menus.size(), 5u) << "the bar and its four menus";
    EXPECT_EQ(GetMenu(window->hwnd()), menus.front());
    window.reset();
    for (const HMENU menu : menus) {
        EXPECT_FALSE(IsMenu(menu)) << "destroyed with the window";
    }
}

}  // namespace
}  // namespace honokaze::win32
