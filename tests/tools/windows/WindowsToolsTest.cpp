// Both installation tools as an organiser runs them on Windows, their output piped as
// "tool | more" pipes it: the maker writes an installation with a font installed on the system
// (the prefix's IPA Mincho stands in for the Mincho faces of Japanese Windows), the checker
// passes it and the program plays it; bad command lines and failures to write give their
// message and status and leave nothing half-written.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/reliability/ProgramDriver.h"
#include "tests/tools/windows/ToolRun.h"
#include "tests/win32/support/TestEnvironment.h"
#include "tests/win32/support/TestInstallation.h"
#include "win32/app/ControlId.h"
#include "win32/common/UniqueHandles.h"

namespace honokaze::testsupport {
namespace {

using namespace win32;

constexpr DWORD kDeadline = 30000;

std::wstring maker() {
    return TestEnvironment::path(L"HONOKAZE_MAKER");
}
std::wstring checker() {
    return TestEnvironment::path(L"HONOKAZE_CHECKER");
}
std::wstring poems() {
    return TestEnvironment::path(L"HONOKAZE_POEMS");
}

std::string readFile(const std::wstring& path) {
    const unique_hfile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    std::string bytes(1 << 16, '\0');
    DWORD got = 0;
    ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    bytes.resize(got);
    return bytes;
}

bool exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Every line break in what a redirected tool wrote is CR LF.
bool onlyCrLf(const std::string& bytes) {
    for (std::size_t at = bytes.find('\n'); at != std::string::npos;
         at = bytes.find('\n', at + 1)) {
        if (at == 0 || bytes[at - 1] != '\r') {
            return false;
        }
    }
    return !bytes.empty();
}

// The test sequence at speed 1 runs to its end with no message.
void playTheTestSequence(const std::wstring& program) {
    ProgramDriver driver(program);
    ASSERT_NE(driver.mainWindow(), nullptr);
    driver.sliderToFirst();
    ASSERT_TRUE(ProgramDriver::waitFor([&] { return driver.text(Text1Id) == L"1"; }, kDeadline));
    driver.press(cmdTestId);
    ASSERT_TRUE(ProgramDriver::waitFor([&] { return !driver.enabled(cmdShuffleId); }, kDeadline))
        << "the test starts";
    ASSERT_TRUE(ProgramDriver::waitFor(
        [&] {
            return driver.enabled(cmdShuffleId) || driver.process().waitForMessageBox(0) != nullptr;
        },
        kDeadline));
    const HWND box = driver.process().waitForMessageBox(0);
    ASSERT_EQ(box, nullptr) << ::testing::PrintToString(ProgramProcess::messageText(box));
    PostMessageW(driver.mainWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(driver.process().waitForExit(), 0u);
}

TEST(WindowsToolsTest, TheMakersInstallationPassesTheCheckAndPlays) {
    TestInstallation install;  // a path with spaces and Japanese characters
    const ToolRun made = ToolRun::of(maker(), {L"--poems", poems(), L"--out=" + install.folder()});
    ASSERT_EQ(made.status, 0u) << ::testing::PrintToString(made.err);
    EXPECT_EQ(made.out, L"make_installation: " + install.folder() +
                            L" に 271 個のファイルを書きました。\r\n");
    EXPECT_TRUE(onlyCrLf(made.outBytes));

    const ToolRun checked = ToolRun::of(checker(), {install.folder()});
    EXPECT_EQ(checked.status, 0u) << ::testing::PrintToString(checked.out);
    EXPECT_EQ(checked.out,
              L"コマファイル 101 個と絵 170 枚を調べました。エラー 0 件、注意 0 件。\r\n");
    EXPECT_TRUE(onlyCrLf(checked.outBytes));
    EXPECT_EQ(checked.err, L"");

    const std::wstring program = install.folder() + L"\\honokaze.exe";
    ASSERT_TRUE(CopyFileW(ProgramProcess::programUnderTest().c_str(), program.c_str(), FALSE));
    playTheTestSequence(program);
}

struct BadRun {
    const char* name;
    bool isMaker;
    std::vector<std::wstring> args;
    DWORD status;
    std::wstring message;
};

void PrintTo(const BadRun& row, std::ostream* out) {
    *out << row.name;
}

class BadRunTest : public ::testing::TestWithParam<BadRun> {};

TEST_P(BadRunTest, SaysWhatIsWrongAndWritesNothing) {
    const BadRun& row = GetParam();
    TestInstallation install;
    const std::wstring out = install.folder() + L"\\made";
    std::vector<std::wstring> args;
    for (const std::wstring& arg : row.args) {
        args.push_back(arg == L"POEMS" ? poems() : arg == L"OUT" ? out : arg);
    }
    const ToolRun run = ToolRun::of(row.isMaker ? maker() : checker(), args);
    EXPECT_EQ(run.status, row.status);
    EXPECT_NE(run.err.find(row.message), std::wstring::npos) << ::testing::PrintToString(run.err);
    EXPECT_TRUE(onlyCrLf(run.errBytes));
    if (row.status == 2) {
        EXPECT_EQ(run.out, L"");
        const std::wstring usage =
            row.isMaker ? L"make_installation --help" : L"check_installation [--lang ja|en]";
        EXPECT_NE(run.err.find(usage), std::wstring::npos) << "the usage";
    }
    EXPECT_FALSE(exists(out));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadRunTest,
    ::testing::Values(
        BadRun{"MakerWithoutOptions", true, {}, 2, L"--poems と --out を指定してください"},
        BadRun{"MakerOptionTwice",
               true,
               {L"--out", L"OUT", L"--out=x"},
               2,
               L"--out が二度指定されています"},
        BadRun{"MakerBadWidth",
               true,
               {L"--lang=en", L"--width=9", L"--poems", L"p", L"--out", L"o"},
               2,
               L"--width wants a whole number from 32 to 16384, not \"9\""},
        // What the program would refuse is refused before anything is drawn.
        BadRun{"MakerMorePixelsThanTheProgramShows",
               true,
               {L"--poems", L"POEMS", L"--out", L"OUT", L"--width=8192", L"--height=2049"},
               2,
               L"絵の大きさ 8192 x 2049 は 16785408 ピクセルで、プログラムが表示できる 16777216 "
               L"ピクセル（4096 x 4096）を超えます。"},
        BadRun{"MakerExtraArgument",
               true,
               {L"--poems", L"POEMS", L"--out", L"OUT", L"--", L"-x"},
               2,
               L"余分な引数です: \"-x\""},
        BadRun{
            "MakerFontNotFound",
            true,
            {L"--poems", L"POEMS", L"--out", L"OUT", L"--font", L"No Such Face", L"--lang", L"en"},
            1,
            L"No Such Face: font not found"},
        BadRun{"MakerPoemsNotFound",
               true,
               {L"--poems", L"C:\\nowhere\\poems.txt", L"--out", L"OUT"},
               1,
               L"C:\\nowhere\\poems.txt: ファイルが見つかりません。"},
        BadRun{"CheckerLangTwice",
               false,
               {L"--lang", L"en", L"--lang=ja", L"x"},
               2,
               L"--lang is given twice"},
        // Without a folder it checks the one above its tools folder (CheckerConsoleTest).
        BadRun{"CheckerTwoFolders",
               false,
               {L"a", L"b"},
               2,
               L"フォルダーは一つだけ指定してください: \"b\" は余分です"}),
    [](const ::testing::TestParamInfo<BadRun>& info) { return info.param.name; });

// Everything in a folder: each path with a hash of what the file holds.
std::vector<std::pair<std::wstring, std::size_t>> filesIn(const std::wstring& folder) {
    std::vector<std::pair<std::wstring, std::size_t>> files;
    walkTree(folder, [&](const std::wstring& path, bool isFolder, const WIN32_FIND_DATAW&) {
        files.emplace_back(path, isFolder ? 0 : std::hash<std::string>()(readFile(path)));
    });
    return files;
}

TEST(WindowsToolsTest, AFailureToWriteNamesThePathAndLeavesTheInstallationAsItWas) {
    TestInstallation install;
    const std::vector<std::wstring> small = {L"--poems",       poems(),       L"--out",
                                             install.folder(), L"--width=64", L"--height=60"};
    ASSERT_EQ(ToolRun::of(maker(), small).status, 0u);
    const auto before = filesIn(install.folder());

    std::vector<std::wstring> again = small;
    again.insert(again.end(), {L"--tempo", L"current"});
    {
        // The picture folder open in another program, which lets nobody move it.
        const unique_hfile held(CreateFileW(install.pictureFolder().c_str(), GENERIC_READ,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        ASSERT_TRUE(held);
        const ToolRun run = ToolRun::of(maker(), again);
        EXPECT_EQ(run.status, 1u);
        EXPECT_NE(run.err.find(L"make_installation: " + install.folder() + L"\\"),
                  std::wstring::npos)
            << ::testing::PrintToString(run.err);
        EXPECT_NE(
            run.err.find(L"書き込めません: 読み書きできません。ほかのプログラムが使っているかも"),
            std::wstring::npos)
            << ::testing::PrintToString(run.err);
        EXPECT_EQ(run.err.find(L"filesystem"), std::wstring::npos);
        std::printf("[ message  ] %s", run.errBytes.c_str());  // code page 932, as redirected
    }
    EXPECT_TRUE(filesIn(install.folder()) == before) << "nothing changed, nothing left over";

    // A file where the folder should be.
    const std::wstring file = install.folder() + L"\\fuda\\001.fuda";
    const ToolRun run = ToolRun::of(maker(), {L"--poems", poems(), L"--out", file});
    EXPECT_EQ(run.status, 1u);
    EXPECT_EQ(run.err, L"make_installation: " + file + L": フォルダーではありません。\r\n");
    EXPECT_TRUE(filesIn(install.folder()) == before);
}

}  // namespace
}  // namespace honokaze::testsupport
