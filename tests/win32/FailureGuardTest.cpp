#include "win32/common/FailureGuard.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/data/AppError.h"
#include "tests/win32/MainWindowFixture.h"
#include "win32/common/Captions.h"
#include "win32/common/SystemError.h"
#include "win32/dialogs/AboutBox.h"
#include "win32/dialogs/DisplaySizeDialog.h"

// Every window procedure of the program runs behind one guard: a failure thrown anywhere in
// the main window or in either dialog becomes the failure message, and nothing more of the
// logic runs. Each test throws from one of them.

// The global allocation functions of this test program, malloc and free underneath; GCC sees
// the free of what it takes for a new-expression's memory.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {

// Allocations of this size or more fail while armed, as they would where memory runs out.
std::atomic<std::size_t> failAllocationsFrom{0};

}  // namespace

void* operator new(std::size_t size) {
    const std::size_t limit = failAllocationsFrom.load(std::memory_order_relaxed);
    if (limit != 0 && size >= limit) {
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size != 0 ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace honokaze::win32 {
namespace {

class ArmedAllocationFailure {
public:
    explicit ArmedAllocationFailure(std::size_t from) { failAllocationsFrom = from; }
    ArmedAllocationFailure(const ArmedAllocationFailure&) = delete;
    ArmedAllocationFailure& operator=(const ArmedAllocationFailure&) = delete;
    ~ArmedAllocationFailure() { failAllocationsFrom = 0; }
};

// The program's lifetime, but the opening of a window of one class throws, as anything the
// window does at its start might.
class ThrowingLifetime final : public WindowLifetime {
public:
    ThrowingLifetime(WindowLifetime& inner, const wchar_t* className)
        : inner_(inner), className_(className) {}

    void opened(HWND window) override {
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (std::wstring(name) == className_) {
            throw AppError(L"開けません。", L"C:\\test\\window");
        }
        inner_.opened(window);
    }
    void closed(HWND window) override { inner_.closed(window); }
    void closeAll() override { inner_.closeAll(); }
    void fail(const std::wstring& message) override { inner_.fail(message); }
    bool failing() const override { return inner_.failing(); }

private:
    WindowLifetime& inner_;
    std::wstring className_;
};

const std::wstring kOpenFailure = AppError(L"開けません。", L"C:\\test\\window").message();

class FailureGuardTest : public MainWindowFixture {
protected:
    void TearDown() override {
        if (const HWND box = AboutBox::window()) {
            DestroyWindow(box);
        }
        MainWindowFixture::TearDown();
    }

    // The main window on a lifetime that throws when a window of the class opens.
    bool openThrowingAt(const wchar_t* className) {
        throwing = std::make_unique<ThrowingLifetime>(lifetime, className);
        window =
            std::make_unique<MainWindow>(GetModuleHandleW(nullptr), install.folder(), *throwing);
        const bool created = window->create();
        if (created) {
            window->show(SW_SHOWNORMAL);
            pump();
        }
        return created;
    }

    // After a failure the program ends: no handler of the logic runs any more.
    void expectNothingMoreRuns() {
        const auto before = window->controller().state();
        const std::string availability = commands();
        press(VK_F12);
        click(cmdShuffleId);
        tick();
        EXPECT_EQ(window->controller().state().phase, before.phase);
        EXPECT_EQ(window->controller().state().frameNo, before.frameNo);
        EXPECT_EQ(commands(), availability) << "no command ran";
        EXPECT_FALSE(window->timer().enabled());
    }

    std::unique_ptr<ThrowingLifetime> throwing;
};

TEST_F(FailureGuardTest, AFailureAtTheMainWindowsStartIsReportedOnceAndNothingShows) {
    EXPECT_FALSE(openThrowingAt(MainWindow::kClassName));
    ASSERT_EQ(failures.size(), 1u) << "the failure, not also a window that was not created";
    EXPECT_EQ(failures[0], kOpenFailure);
    EXPECT_EQ(window->hwnd(), nullptr);
    EXPECT_EQ(FindWindowW(MainWindow::kClassName, nullptr), nullptr);
}

TEST_F(FailureGuardTest, AFailureAtTheAboutBoxsStartIsReportedAndLeavesNoBox) {
    ASSERT_TRUE(openThrowingAt(AboutBox::kClassName));
    choose(mnuVarId);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], kOpenFailure);
    EXPECT_EQ(AboutBox::window(), nullptr);
    EXPECT_EQ(FindWindowW(AboutBox::kClassName, nullptr), nullptr);
    expectNothingMoreRuns();
}

TEST_F(FailureGuardTest, MemoryRunningOutWhilePaintingThePictureIsAnUnexpectedFailure) {
    ASSERT_TRUE(open());
    // A paint over an area far larger than any screen needs more memory than there is.
    const unique_hdc memory(CreateCompatibleDC(nullptr));
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_STATIC;
    item.CtlID = Image1Id;
    item.hwndItem = control(Image1Id);
    item.hDC = memory.get();
    item.rcItem = {0, 0, 8000, 8000};
    {
        const ArmedAllocationFailure armed(64u << 20);
        SendMessageW(window->hwnd(), WM_DRAWITEM, Image1Id, reinterpret_cast<LPARAM>(&item));
    }
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], std::wstring(Captions::kUnexpectedFailure) +
                               L"\n\nstd::bad_alloc\n\nプログラムを終了します。");
    expectNothingMoreRuns();
}

TEST_F(FailureGuardTest, AFailureInTheDisplaySizeDialogIsReported) {
    ASSERT_TRUE(open());
    DisplaySizeDialog dialog(
        GetModuleHandleW(nullptr), window->hwnd(), window->dpi(), window->fontFace(), lifetime,
        [](const DisplayLayout::Step&) { throw std::runtime_error("the layout cannot be set"); });
    // Pressed once the dialog's loop runs; the dialog is closed by its close box after the
    // failure, as the program would have ended.
    const UINT_PTR beat = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
        const HWND shown = FindWindowW(DisplaySizeDialog::kClassName, nullptr);
        if (shown != nullptr) {
            KillTimer(nullptr, id);
            SendMessageW(GetDlgItem(shown, DisplaySizeDialog::cmdOkId), BM_CLICK, 0, 0);
            PostMessageW(shown, WM_CLOSE, 0, 0);
        }
    });
    dialog.run();
    KillTimer(nullptr, beat);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], std::wstring(Captions::kUnexpectedFailure) +
                               L"\n\nthe layout cannot be set\n\nプログラムを終了します。");
    EXPECT_TRUE(IsWindowEnabled(window->hwnd()));
    expectNothingMoreRuns();
}

TEST_F(FailureGuardTest, ATimerWhoseWaitFailedEndsTheProgramSayingWhy) {
    ASSERT_TRUE(open());
    press(VK_F12);
    click(cmdStartId);
    ASSERT_TRUE(window->timer().enabled());
    // What the timer's worker posts when its wait fails.
    SendMessageW(window->hwnd(), TimerATickMessage, TimerAId, ERROR_INVALID_HANDLE);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(
        failures[0],
        AppError(Captions::timerStopped(SystemError::describe(ERROR_INVALID_HANDLE))).message());
    EXPECT_EQ(window->controller().state().frameNo, 0) << "no frame was played for it";
    expectNothingMoreRuns();
}

// A class of the main window's name registered first, whose windows the system refuses.
LRESULT CALLBACK refusingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(FailureGuardTest, AMainWindowTheSystemRefusesIsNamedWithTheSystemsReason) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    UnregisterClassW(MainWindow::kClassName, instance);
    WNDCLASSEXW refusing{};
    refusing.cbSize = sizeof refusing;
    refusing.lpfnWndProc = refusingProc;
    refusing.hInstance = instance;
    refusing.lpszClassName = MainWindow::kClassName;
    ASSERT_NE(RegisterClassExW(&refusing), 0);
    const bool created = open();
    UnregisterClassW(MainWindow::kClassName, instance);  // the real class again for what follows
    EXPECT_FALSE(created);
    ASSERT_EQ(failures.size(), 1u);
    const std::wstring reason = SystemError::describe(ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(failures[0], AppError(Captions::notCreated(Captions::kWindow, reason)).message());
    EXPECT_FALSE(reason.empty());
}

TEST(FailureGuardMessageTest, NamesTheFaultAsItCameOrAsAnUnexpectedOne) {
    const std::wstring unexpected = Captions::kUnexpectedFailure;
    const struct {
        const char* name;
        std::function<void()> fails;
        std::wstring message;
    } cases[] = {
        {"an AppError", [] { throw AppError(L"壊れています。", L"C:\\a\\b.bmp"); },
         AppError(L"壊れています。", L"C:\\a\\b.bmp").message()},
        {"a standard exception", [] { throw std::out_of_range("row beyond 16 bits"); },
         unexpected + L"\n\nrow beyond 16 bits\n\nプログラムを終了します。"},
        {"anything else", [] { throw 42; }, unexpected + L"\n\nプログラムを終了します。"},
    };
    for (const auto& c : cases) {
        std::wstring reported;
        EXPECT_FALSE(FailureGuard::run(c.fails, [&](const std::wstring& message) {
            reported = message;
        })) << c.name;
        EXPECT_EQ(reported, c.message) << c.name;
    }
    bool reportedAny = false;
    EXPECT_TRUE(FailureGuard::run([] {}, [&](const std::wstring&) { reportedAny = true; }));
    EXPECT_FALSE(reportedAny);
}

}  // namespace
}  // namespace honokaze::win32
