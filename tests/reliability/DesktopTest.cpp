// The real program where a person on Windows meets it: its messages owned by the window they
// belong to and the program's other windows waiting behind them, and a start from a folder the
// installation is not in (inside the ZIP, as Explorer runs it, or the program alone), which
// asks for the whole ZIP to be extracted first.

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app/Messages.h"
#include "tests/program/ProgramProcess.h"
#include "tests/reliability/ProgramDriver.h"
#include "tests/win32/support/TestInstallation.h"
#include "win32/app/ControlId.h"
#include "win32/dialogs/AboutBox.h"

namespace honokaze::testsupport {
namespace {

using namespace win32;

constexpr DWORD kDeadline = 30000;  // for any one step; only so that a hang ends the test

bool copyProgramTo(const std::wstring& program) {
    return CopyFileW(ProgramProcess::programUnderTest().c_str(), program.c_str(), FALSE) != FALSE;
}

TEST(DesktopTest, ARefusalIsOwnedByTheMainWindowAndTheAboutBoxWaitsBehindIt) {
    TestInstallation install;
    const std::wstring program = install.folder() + L"\\honokaze.exe";
    ASSERT_TRUE(copyProgramTo(program));
    ProgramDriver driver(program);
    const HWND main = driver.mainWindow();
    ASSERT_NE(main, nullptr);
    driver.choose(mnuVarId);
    const HWND about = driver.waitForWindow(AboutBox::kClassName, kDeadline);
    ASSERT_NE(about, nullptr);

    driver.type(Text1Id, L"");
    driver.press(cmdTestId);
    const HWND box = driver.process().waitForMessageBox(kDeadline);
    ASSERT_NE(box, nullptr) << "the refusal";
    EXPECT_EQ(ProgramProcess::messageText(box), Messages::kEnterNumber);
    EXPECT_EQ(GetWindow(box, GW_OWNER), main) << "kept above the main window, no button of its own";
    EXPECT_FALSE(IsWindowEnabled(main));
    EXPECT_FALSE(IsWindowEnabled(about)) << "the About box takes no input behind it";

    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(ProgramDriver::waitFor(
        [&] { return IsWindowEnabled(main) && IsWindowEnabled(about) && !IsWindow(box); },
        kDeadline))
        << "both take input again once it is closed";
    driver.choose(mnuExitId);
    EXPECT_EQ(driver.process().waitForExit(kDeadline), 0u);
}

// The program copied alone into a folder: where Explorer puts it to run it from inside a ZIP
// (a "Temp1_<zip name>" folder in the user's temporary folder), or any other.
struct AloneCase {
    const char* name;
    bool insideZip;
};

class StartedAloneTest : public ::testing::TestWithParam<AloneCase> {
protected:
    void TearDown() override {
        if (!zip_.empty()) {
            removeTree(zip_);
        }
    }

    // An empty folder for the program.
    std::wstring folder() {
        if (!GetParam().insideZip) {
            removeTree(install_.cardFolder());
            removeTree(install_.pictureFolder());
            return install_.folder();
        }
        wchar_t temporary[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH + 1, temporary);
        zip_ = std::wstring(temporary) + L"Temp1_honokaze-" + std::to_wstring(GetTickCount64()) +
               L".zip";
        CreateDirectoryW(zip_.c_str(), nullptr);
        const std::wstring inside = zip_ + L"\\honokaze";
        CreateDirectoryW(inside.c_str(), nullptr);
        return inside;
    }

private:
    TestInstallation install_;
    std::wstring zip_;
};

TEST_P(StartedAloneTest, AsksForTheWholeZipToBeExtractedFirstAndEnds) {
    const std::wstring program = folder() + L"\\honokaze.exe";
    ASSERT_TRUE(copyProgramTo(program));
    ProgramDriver driver(program);
    const HWND box = driver.process().waitForMessageBox(kDeadline);
    ASSERT_NE(box, nullptr);
    const std::wstring text = ProgramProcess::messageText(box);
    EXPECT_NE(text.find(L"「すべて展開」"), std::wstring::npos) << "says what to do";
    EXPECT_NE(text.find(L"honokaze.exe"), std::wstring::npos) << "names the program";
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr) << "no window of the program shows yet";
    EXPECT_EQ(driver.findWindow(L"HonokazeMainWindow"), nullptr);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(driver.process().waitForExit(kDeadline), 1u);
}

INSTANTIATE_TEST_SUITE_P(Folders, StartedAloneTest,
                         ::testing::Values(AloneCase{"InsideExplorersZipFolder", true},
                                           AloneCase{"WithoutItsFolders", false}),
                         [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace honokaze::testsupport
