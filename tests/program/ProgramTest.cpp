/*
 * Runs the real program as a separate process and judges it from outside, by its windows, message
 * boxes and exit status. The fixture builds a complete installation and copies the program into
 * it; a test then breaks one file or folder if it needs to, and only afterwards calls start(), so
 * the process meets the damage from its first read. A run ends with status 0 after WM_CLOSE, or
 * with 1 after OK on a failure message.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/layout/Twips.h"
#include "tests/program/ProgramProcess.h"
#include "tests/win32/support/TestInstallation.h"
#include "win32/app/ControlId.h"

namespace honokaze::testsupport {
namespace {

// The program file copied into a test installation, started from another working directory.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        install.writeWholeDeck();
        program = install.folder() + L"\\honokaze.exe";
        ASSERT_TRUE(CopyFileW(ProgramProcess::programUnderTest().c_str(), program.c_str(), FALSE));
    }

    // The working directory is the system directory, so a path taken relative to it would miss the
    // deck. The caller owns the process: as a local of the test body it is destroyed, and ended if
    // still running, before the fixture's installation is.
    std::unique_ptr<ProgramProcess> start() {
        wchar_t system[MAX_PATH];
        GetSystemDirectoryW(system, MAX_PATH);
        return std::make_unique<ProgramProcess>(program, system);
    }

    // Presses OK on the failure message and checks that the program then ends with an error.
    void expectFailureNaming(ProgramProcess& process, const std::wstring& file) {
        const HWND box = process.waitForMessageBox();
        ASSERT_NE(box, nullptr) << "a failure message";
        const std::wstring message = ProgramProcess::messageText(box);
        EXPECT_NE(message.find(file), std::wstring::npos)
            << "the message names " << ::testing::PrintToString(file);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        // On a timeout waitForExit gives STILL_ACTIVE, which is 259, so a program that hangs after
        // OK fails here just as a wrong status does.
        EXPECT_EQ(process.waitForExit(), 1u);
    }

    TestInstallation install;
    std::wstring program;
};

TEST_F(ProgramTest, FindsItsFilesBesideItselfFromAnotherWorkingDirectory) {
    auto process = start();
    const HWND window = process->waitForMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ProgramProcess::controlText(GetDlgItem(window, win32::Text1Id)), L"500");
    EXPECT_EQ(ProgramProcess::controlText(GetDlgItem(window, win32::Text2Id)), L"100");
    EXPECT_EQ(ProgramProcess::controlText(window), L"ほのかぜ（日本語版） for Windows");

    // A test sequence reads fuda\test.fuda and the pictures it names, all beside the program.
    // The click is sent, not posted: once it returns the test has started and Shuffle is off
    // until its end.
    const HWND shuffle = GetDlgItem(window, win32::cmdShuffleId);
    SetWindowTextW(GetDlgItem(window, win32::Text1Id), L"10");
    SendMessageTimeoutW(window, WM_COMMAND, MAKEWPARAM(win32::cmdTestId, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(window, win32::cmdTestId)),
                        SMTO_ABORTIFHUNG, 20000, nullptr);
    EXPECT_FALSE(IsWindowEnabled(shuffle)) << "the test has started";
    // Either event ends the wait, so a failure message is noticed at once and not after 20
    // seconds; the next check tells the two apart.
    EXPECT_TRUE(process->waitUntil([&] {
        return IsWindowEnabled(shuffle) || process->waitForMessageBox(0) != nullptr;
    })) << "the test has ended";
    EXPECT_EQ(process->waitForMessageBox(0), nullptr) << "no failure";

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(process->waitForExit(), 0u);
}

TEST_F(ProgramTest, AMissingTitlePictureIsNamedAndTheWindowNeverOpens) {
    install.remove(install.pictureFolder() + L"\\題.bmp");
    auto process = start();
    const HWND box = process->waitForMessageBox();
    ASSERT_NE(box, nullptr);
    // This means something only now that the box is up: asked right after start(), it would hold
    // merely because nothing had opened yet. It must also come before the helper below, which ends
    // the program.
    EXPECT_EQ(process->waitForMainWindow(0), nullptr) << "the main window is never shown";
    expectFailureNaming(*process, install.pictureFolder() + L"\\題.bmp");
}

TEST_F(ProgramTest, AMissingPictureFolderFailsAtStartUp) {
    removeTree(install.pictureFolder());
    auto process = start();
    expectFailureNaming(*process, install.pictureFolder() + L"\\題.bmp");
}

TEST_F(ProgramTest, ATitlePictureThatIsNotABmpIsNamed) {
    install.writeFile(install.pictureFolder() + L"\\題.bmp", "This is not a picture.");
    auto process = start();
    expectFailureNaming(*process, install.pictureFolder() + L"\\題.bmp");
}

TEST_F(ProgramTest, AMissingFrameFileFailsAtTheFirstTickNamingIt) {
    install.remove(install.cardFolder() + L"\\test.fuda");
    auto process = start();
    const HWND window = process->waitForMainWindow();
    ASSERT_NE(window, nullptr);
    SetWindowTextW(GetDlgItem(window, win32::Text1Id), L"20");
    // Posted, unlike the sent click in the first test: if handling it led straight to the message
    // box, a send would not return until the box closed or the time ran out.
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(win32::cmdTestId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, win32::cmdTestId)));
    expectFailureNaming(*process, install.cardFolder() + L"\\test.fuda");
}

TEST_F(ProgramTest, AMissingCardFolderLetsTheProgramStart) {
    removeTree(install.cardFolder());
    auto process = start();
    ASSERT_NE(process->waitForMainWindow(), nullptr);
    PostMessageW(process->waitForMainWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(process->waitForExit(), 0u);
}

using ProgramDpiTest = ProgramTest;

TEST_F(ProgramDpiTest, EveryControlSitsWhereTheLayoutPutsItAtTheScreensResolution) {
    // Read as real pixels, whatever this test program's manifest says.
    const DPI_AWARENESS_CONTEXT before =
        SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    // Has to follow the switch above: for a thread unaware of DPI this returns 96 whatever the
    // screen.
    const int dpi = static_cast<int>(GetDpiForSystem());
    auto process = start();
    const HWND window = process->waitForMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetWindowDpiAwarenessContext(window)),
              DPI_AWARENESS_PER_MONITOR_AWARE);
    RECT client;
    GetClientRect(window, &client);
    // GetClientRect puts left and top at 0, so right and bottom are the size. At 96 dpi a pixel is
    // 15 twips, which makes 655 by 528.
    EXPECT_EQ(client.right, Twips::toPixels(9825, dpi));
    EXPECT_EQ(client.bottom, Twips::toPixels(7920, dpi));
    // The start-up layout in twips; each value is rounded to the nearest pixel on its own.
    const struct {
        int id;
        int left, top, width, height;
    } controls[] = {
        {win32::Image1Id, 120, 120, 7545, 7680},    {win32::Label2Id, 7680, 120, 375, 375},
        {win32::Text2Id, 8040, 120, 1695, 1050},    {win32::Label1Id, 7800, 1440, 1935, 375},
        {win32::cmdTestId, 7800, 1920, 855, 495},   {win32::Text1Id, 8760, 1920, 975, 525},
        {win32::HScroll1Id, 7800, 2520, 1935, 495}, {win32::cmdStartId, 7800, 3480, 1935, 1095},
        {win32::cmdNextId, 7800, 4800, 1935, 1095}, {win32::cmdShuffleId, 7800, 6120, 1935, 1095}};
    for (const auto& c : controls) {
        SCOPED_TRACE(c.id);
        RECT place{};
        ASSERT_TRUE(GetWindowRect(GetDlgItem(window, c.id), &place));
        // GetWindowRect answers in screen coordinates, while the layout counts from the corner of
        // the client area. The count of 2 maps both corners of the RECT as two points.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
        EXPECT_EQ(place.left, Twips::toPixels(c.left, dpi));
        EXPECT_EQ(place.top, Twips::toPixels(c.top, dpi));
        // At 120 dpi a pixel is 12 twips: a width of 375 is 31.25 and becomes 31, a height of 525
        // is 43.75 and becomes 44.
        EXPECT_EQ(place.right - place.left, Twips::toPixels(c.width, dpi));
        EXPECT_EQ(place.bottom - place.top, Twips::toPixels(c.height, dpi));
    }
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(process->waitForExit(), 0u);
    SetThreadDpiAwarenessContext(before);
}

}  // namespace
}  // namespace honokaze::testsupport
