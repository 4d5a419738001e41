// A long session of the real program at its fastest speed: a whole game of 100 cards with the
// display size dialog and the About box opened while cards play, then test sequence after test
// sequence. Every card is read once, the game ends after the last one, and the program's memory
// and handles stay where they were after the first card.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/program/ProgramProcess.h"
#include "tests/reliability/ProcessMeter.h"
#include "tests/reliability/ProgramDriver.h"
#include "tests/win32/support/TestEnvironment.h"
#include "tests/win32/support/TestInstallation.h"
#include "win32/app/ControlId.h"
#include "win32/dialogs/AboutBox.h"
#include "win32/dialogs/DisplaySizeDialog.h"

namespace honokaze::testsupport {
namespace {

using namespace win32;

constexpr DWORD kDeadline = 30000;  // for any one step; only so that a hang ends the test
// Growth allowed over each part of the run (the 100 cards, the test sequences), measured from
// its first sequence: below 150 bytes a tick, so a leaked file buffer or path at every tick
// shows, while what the allocator keeps in reserve does not.
constexpr std::size_t kMemoryMargin = 1u << 20;
constexpr DWORD kHandleMargin = 8;

// How many test sequences follow the game: 100, or what HONOKAZE_SOAK_TEST_SEQUENCES says.
int testSequences() {
    const std::wstring value = TestEnvironment::variable(L"HONOKAZE_SOAK_TEST_SEQUENCES");
    return value.empty() ? 100 : std::stoi(value);
}

struct Sample {
    ProcessMeter::Memory memory;
    ProcessMeter::GuiObjects gui;
};

class SoakTest : public ::testing::Test {
protected:
    void SetUp() override {
        install.writeWholeDeck();
        program = install.folder() + L"\\honokaze.exe";
        ASSERT_TRUE(CopyFileW(ProgramProcess::programUnderTest().c_str(), program.c_str(), FALSE));
    }

    static Sample sample(const ProgramDriver& driver) {
        return Sample{driver.meter().memory(), driver.meter().guiObjects()};
    }

    static void print(const char* when, const Sample& s) {
        std::printf("[ sample   ] %-22s committed %6.2f MB, private %6.2f MB, GDI %lu, USER %lu\n",
                    when, ProcessMeter::megabytes(s.memory.pagefile),
                    ProcessMeter::megabytes(s.memory.privateBytes), s.gui.gdi, s.gui.user);
    }

    // Memory and handles at `later` are those of `first`, give or take the margins.
    static void expectFlat(const Sample& first, const Sample& later, const char* when) {
        EXPECT_LE(later.memory.pagefile, first.memory.pagefile + kMemoryMargin) << when;
        if (first.memory.privateBytes != 0) {  // Wine leaves it 0
            EXPECT_LE(later.memory.privateBytes, first.memory.privateBytes + kMemoryMargin) << when;
        }
        if (first.gui.measurable()) {
            EXPECT_LE(later.gui.gdi, first.gui.gdi + kHandleMargin) << when;
            EXPECT_LE(later.gui.user, first.gui.user + kHandleMargin) << when;
        }
    }

    // Opens a dialog by its menu entry while a card plays and presses its OK.
    static void openAndClose(ProgramDriver& driver, int menuId, const wchar_t* className,
                             int okId) {
        driver.choose(menuId);
        const HWND dialog = driver.waitForWindow(className, kDeadline);
        ASSERT_NE(dialog, nullptr) << "the dialog opens";
        ProgramDriver::click(dialog, okId);
        ASSERT_TRUE(ProgramDriver::waitFor([&] { return !IsWindow(dialog); }, kDeadline))
            << "the dialog closes";
    }

    TestInstallation install;
    std::wstring program;
};

TEST_F(SoakTest, AWholeGameThenManyTestsKeepMemoryAndHandlesFlat) {
    ProgramDriver driver(program);
    ASSERT_NE(driver.mainWindow(), nullptr);
    driver.sliderToFirst();
    ASSERT_TRUE(ProgramDriver::waitFor([&] { return driver.text(Text1Id) == L"1"; }, kDeadline));

    const ULONGLONG gameStart = GetTickCount64();
    driver.press(cmdShuffleId);
    ASSERT_TRUE(ProgramDriver::waitFor([&] { return driver.enabled(cmdStartId); }, kDeadline));
    driver.press(cmdStartId);
    ASSERT_TRUE(ProgramDriver::waitFor([&] { return !driver.enabled(cmdStartId); }, kDeadline));

    Sample firstCard{};
    int cardsRead = 0;
    for (int card = 1; card <= 100; ++card) {
        EXPECT_EQ(driver.text(Text2Id), std::to_wstring(101 - card))
            << "the count while card " << card << " plays";
        if (card == 30) {
            openAndClose(driver, mnuViewId, DisplaySizeDialog::kClassName,
                         DisplaySizeDialog::cmdOkId);
        } else if (card == 60) {
            openAndClose(driver, mnuVarId, AboutBox::kClassName, AboutBox::cmdOkId);
        }
        ASSERT_TRUE(ProgramDriver::waitFor([&] { return driver.enabled(cmdNextId); }, kDeadline))
            << "card " << card << " ends";
        ++cardsRead;
        EXPECT_FALSE(driver.enabled(cmdShuffleId)) << "the game goes on after card " << card;
        if (card == 1) {
            firstCard = sample(driver);
            print("after the first card", firstCard);
        }
        driver.press(cmdNextId);
        const std::wstring remaining = std::to_wstring(100 - card);
        ASSERT_TRUE(
            ProgramDriver::waitFor([&] { return driver.text(Text2Id) == remaining; }, kDeadline));
    }
    // The Next past the last card shows the end picture at the next tick and ends the game.
    // The end of the deck switches Test on last: wait for it, so that the other steps are done.
    ASSERT_TRUE(ProgramDriver::waitFor([&] { return driver.enabled(cmdTestId); }, kDeadline))
        << "the game ends";
    EXPECT_EQ(cardsRead, 100);
    EXPECT_FALSE(driver.enabled(cmdNextId));
    EXPECT_FALSE(driver.enabled(cmdStartId));
    EXPECT_TRUE(driver.enabled(cmdShuffleId));
    EXPECT_EQ(driver.text(Text2Id), L"0");
    const Sample gameEnd = sample(driver);
    print("after the last card", gameEnd);
    std::printf("[ timing   ] 100 cards in %.1f s\n",
                static_cast<double>(GetTickCount64() - gameStart) / 1000.0);
    expectFlat(firstCard, gameEnd, "after the game");

    const int tests = testSequences();
    const ULONGLONG testsStart = GetTickCount64();
    Sample firstTest{};
    for (int test = 1; test <= tests; ++test) {
        driver.press(cmdTestId);
        ASSERT_TRUE(
            ProgramDriver::waitFor([&] { return !driver.enabled(cmdShuffleId); }, kDeadline))
            << "test " << test << " starts";
        ASSERT_TRUE(ProgramDriver::waitFor([&] { return driver.enabled(cmdShuffleId); }, kDeadline))
            << "test " << test << " ends";
        if (test == 1) {
            firstTest = sample(driver);
        }
    }
    const Sample testsEnd = sample(driver);
    print("after the first test", firstTest);
    print("after the last test", testsEnd);
    std::printf("[ timing   ] %d test sequences in %.1f s\n", tests,
                static_cast<double>(GetTickCount64() - testsStart) / 1000.0);
    expectFlat(firstTest, testsEnd, "after the tests");
    if (!firstCard.gui.measurable()) {
        std::printf(
            "[ handles  ] GDI and USER objects: not measurable under Wine (GetGuiResources gives "
            "0)\n");
    }
    if (firstCard.memory.privateBytes == 0) {
        std::printf(
            "[ memory   ] private bytes: not measurable under Wine (0); committed bytes checked\n");
    }
    EXPECT_EQ(driver.process().waitForMessageBox(0), nullptr) << "no failure on the way";

    PostMessageW(driver.mainWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(driver.process().waitForExit(), 0u);
}

}  // namespace
}  // namespace honokaze::testsupport
