// Both installation tools as an organiser runs them on Windows, their output piped as
// "tool | more" pipes it: the maker writes an installation with a font installed on the system
// (the prefix's IPA Mincho stands in for the Mincho faces of Japanese Windows), the checker
// passes it and the program plays it; bad command lines and failures to write give their
// message and status and leave nothing half-written.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/reliability/ProgramDriver.h"
#include "tests/tools/make_installation/InkBox.h"
#include "tests/tools/windows/ToolRun.h"
#include "tests/win32/support/TestEnvironment.h"
#include "tests/win32/support/TestInstallation.h"
#include "tools/make_installation/windows/GdiGlyphSource.h"
#include "win32/app/ControlId.h"
#include "win32/common/UniqueHandles.h"

namespace honokaze::testsupport {
namespace {

using namespace win32;
using testsupport::writtenSmall;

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

// The maker draws with one of its Mincho faces unless told another: Japanese Windows has them,
// any other only with its Japanese supplemental fonts, which a build machine may lack.
bool aMakersFaceIsInstalled() {
    const auto& faces = GdiGlyphSource::kDefaultFaces;
    return std::any_of(std::begin(faces), std::end(faces),
                       [](const wchar_t* face) { return GdiGlyphSource::installed(face); });
}
constexpr const char* kNoMakersFace =
    "none of the maker's Mincho faces is installed (Japanese supplemental fonts)";

std::string readFile(const std::wstring& path) {
    const unique_hfile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    std::string bytes;
    char buffer[1 << 16];
    DWORD got = 0;
    while (ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) {
        bytes.append(buffer, got);
    }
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

// The folder users unzip, for the maker to run from: the program, its texts, and the maker in
// its tools folder.
class Package {
public:
    Package() {
        CreateDirectoryW((folder() + L"\\tools").c_str(), nullptr);
        CopyFileW(ProgramProcess::programUnderTest().c_str(), program().c_str(), FALSE);
        CopyFileW(TestEnvironment::path(L"HONOKAZE_MAKER").c_str(), maker().c_str(), FALSE);
        for (const wchar_t* text : {L"README.txt", L"LICENSE.txt"}) {
            root_.writeFile(folder() + L"\\" + text,
                            "\xEF\xBB\xBF"
                            "a text beside the program\r\n");
        }
    }
    const std::wstring& folder() const { return root_.folder(); }
    std::wstring program() const { return folder() + L"\\honokaze.exe"; }
    std::wstring maker() const { return folder() + L"\\tools\\make_installation.exe"; }

private:
    TestInstallation root_;
};

TEST(WindowsToolsTest, TheMakersInstallationFromThePackagePassesTheCheckAndPlays) {
    if (!aMakersFaceIsInstalled()) {
        GTEST_SKIP() << kNoMakersFace;
    }
    const Package package;
    TestInstallation install;  // a path with spaces and Japanese characters
    const std::wstring out = install.folder() + L"\\karuta";
    const ToolRun made = ToolRun::of(package.maker(), {L"--poems", poems(), L"--out=" + out});
    ASSERT_EQ(made.status, 0u) << ::testing::PrintToString(made.err);
    // 101 frame files, 170 pictures, the program and its two texts.
    EXPECT_EQ(made.out, L"make_installation: " + out +
                            L" に書きました: 新しいファイル 274 個、置き換えたファイル 0 個、"
                            L"消したファイル 0 個、前と同じで触れなかったファイル 0 個。\r\n");
    EXPECT_TRUE(onlyCrLf(made.outBytes));
    EXPECT_EQ(readFile(out + L"\\honokaze.exe"), readFile(package.program()));
    EXPECT_EQ(readFile(out + L"\\LICENSE.txt"), readFile(package.folder() + L"\\LICENSE.txt"));
    // ちょう is not ちよう: GDI's small kana drawn small, in the lower left.
    EXPECT_TRUE(writtenSmall(readFile(out + L"\\50\\ょ.bmp"), readFile(out + L"\\50\\よ.bmp")));

    const ToolRun checked = ToolRun::of(checker(), {out});
    EXPECT_EQ(checked.status, 0u) << ::testing::PrintToString(checked.out);
    EXPECT_EQ(checked.out,
              L"コマファイル 101 個と絵 170 枚を調べました。エラー 0 件、注意 0 件。\r\n");
    EXPECT_TRUE(onlyCrLf(checked.outBytes));
    EXPECT_EQ(checked.err, L"");

    playTheTestSequence(out + L"\\honokaze.exe");
}

TEST(WindowsToolsTest, AFolderWithoutTheProgramIsAnError) {
    if (!aMakersFaceIsInstalled()) {
        GTEST_SKIP() << kNoMakersFace;
    }
    TestInstallation install;
    const std::wstring out = install.folder() + L"\\karuta";
    ASSERT_EQ(
        ToolRun::of(maker(), {L"--poems", poems(), L"--out", out, L"--width=64", L"--height=60"})
            .status,
        0u);
    const ToolRun checked = ToolRun::of(checker(), {out});
    EXPECT_EQ(checked.status, 1u);
    EXPECT_EQ(checked.out.rfind(L"honokaze.exe: エラー: プログラムがありません。配布された "
                                L"honokaze.exe をこのフォルダーにコピーするか、",
                                0),
              0u)
        << ::testing::PrintToString(checked.out);
}

TEST(WindowsToolsTest, AQuotedFolderEndingInABackslashIsThatFolder) {
    if (!aMakersFaceIsInstalled()) {
        GTEST_SKIP() << kNoMakersFace;
    }
    TestInstallation install;
    // As the command prompt passes "C:\karuta\": every argument quoted, the last separator
    // right before the closing quote.
    const std::wstring out = install.folder() + L"\\karuta\\";
    const ToolRun made =
        ToolRun::of(maker(), {L"--out", out, L"--poems", poems(), L"--width=64", L"--height=60"});
    ASSERT_EQ(made.status, 0u) << ::testing::PrintToString(made.err);
    EXPECT_TRUE(exists(out + L"fuda\\001.fuda"));
    const ToolRun checked = ToolRun::of(checker(), {L"--lang", L"en", out});
    EXPECT_NE(checked.out.find(L"honokaze.exe: error: the program is missing"), std::wstring::npos)
        << ::testing::PrintToString(checked.out + checked.err);
    EXPECT_NE(checked.out.find(L"1 error, 0 notes"), std::wstring::npos)
        << "the folder, whole: only the program is missing";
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
    // A run that gets as far as drawing: the real poems with the maker's own face.
    const auto given = [&](const wchar_t* arg) {
        return std::find(row.args.begin(), row.args.end(), arg) != row.args.end();
    };
    if (row.isMaker && given(L"POEMS") && !given(L"--font") && row.status != 2 &&
        !aMakersFaceIsInstalled()) {
        GTEST_SKIP() << kNoMakersFace;
    }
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
        // The system's cause in Japanese, never the C library's English nor a wrong cause.
        BadRun{"MakerNoSuchDrive",
               true,
               {L"--poems", L"POEMS", L"--out", L"Q:\\karuta", L"--width=64", L"--height=60"},
               1,
               L"make_installation: Q:\\karuta: 書き込めません: そのドライブがありません。"},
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
    [](const ::testing::TestParamInfo<BadRun>& row) { return row.param.name; });

// Everything in a folder: each path with a hash of what the file holds.
std::vector<std::pair<std::wstring, std::size_t>> filesIn(const std::wstring& folder) {
    std::vector<std::pair<std::wstring, std::size_t>> files;
    walkTree(folder, [&](const std::wstring& path, bool isFolder, const WIN32_FIND_DATAW&) {
        files.emplace_back(path, isFolder ? 0 : std::hash<std::string>()(readFile(path)));
    });
    return files;
}

TEST(WindowsToolsTest, AFailureToWriteNamesThePathAndLeavesTheInstallationAsItWas) {
    if (!aMakersFaceIsInstalled()) {
        GTEST_SKIP() << kNoMakersFace;
    }
    TestInstallation install;
    const std::wstring out = install.folder() + L"\\karuta";
    const std::vector<std::wstring> small = {L"--poems", poems(),       L"--out",
                                             out,        L"--width=64", L"--height=60"};
    ASSERT_EQ(ToolRun::of(maker(), small).status, 0u);
    const auto before = filesIn(install.folder());

    std::vector<std::wstring> again = small;
    again.insert(again.end(), {L"--tempo", L"current"});
    {
        // A frame file the new pacing replaces, open in another program that lets nobody
        // move or delete it.
        const std::wstring file = out + L"\\fuda\\050.fuda";
        const unique_hfile held(CreateFileW(file.c_str(), GENERIC_READ,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        const ToolRun run = ToolRun::of(maker(), again);
        EXPECT_EQ(run.status, 1u);
        EXPECT_EQ(run.err, L"make_installation: " + file +
                               L": 書き込めません: ほかのプログラムが使っています。そのプログラム"
                               L"（ほのかぜなど）を閉じてから、もう一度実行してください。\r\n");
        std::printf("[ message  ] %s", run.errBytes.c_str());  // code page 932, as redirected
    }
    EXPECT_TRUE(filesIn(install.folder()) == before) << "nothing changed, nothing left over";

    // A file where the folder should be.
    const std::wstring file = out + L"\\fuda\\001.fuda";
    const ToolRun run = ToolRun::of(maker(), {L"--poems", poems(), L"--out", file});
    EXPECT_EQ(run.status, 1u);
    EXPECT_EQ(run.err, L"make_installation: " + file + L": フォルダーではありません。\r\n");
    EXPECT_TRUE(filesIn(install.folder()) == before);
}

TEST(WindowsToolsTest, ARerunKeepsTheOrganisersFilesAndNamesWhatIsInTheWay) {
    if (!aMakersFaceIsInstalled()) {
        GTEST_SKIP() << kNoMakersFace;
    }
    TestInstallation install;
    const std::wstring out = install.folder() + L"\\karuta";
    const std::vector<std::wstring> small = {L"--poems", poems(),       L"--out",
                                             out,        L"--width=64", L"--height=60"};
    ASSERT_EQ(ToolRun::of(maker(), small).status, 0u);
    // The club's own title, a picture and notes of theirs, a folder of old pictures, and a
    // frame file of the maker's they made read-only.
    install.writeFile(out + L"\\50\\題.bmp", TestInstallation::bmp(RGB(200, 0, 0), 64, 60));
    install.writeFile(out + L"\\50\\自分の絵.bmp", TestInstallation::bmp(RGB(0, 90, 0), 8, 8));
    install.writeFile(out + L"\\メモ.txt", "notes");
    CreateDirectoryW((out + L"\\50\\古い").c_str(), nullptr);
    install.writeFile(out + L"\\50\\古い\\あ.bmp", "an older picture");
    const std::wstring readOnly = out + L"\\fuda\\002.fuda";
    SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
    const auto before = filesIn(install.folder());

    std::vector<std::wstring> again = small;
    again.insert(again.end(), {L"--tempo", L"current"});
    const ToolRun refused = ToolRun::of(maker(), again);
    EXPECT_EQ(refused.status, 1u);
    EXPECT_NE(refused.err.find(L"\r\n  50\\題.bmp（make_installation が作ったあとで変えられて"
                               L"います）\r\n"),
              std::wstring::npos)
        << ::testing::PrintToString(refused.err);
    EXPECT_NE(refused.err.find(L"それらを残してほかのファイルを作るなら --keep-mine を、置き換えて"
                               L"消してよいなら --overwrite を付けて、もう一度実行してください。"),
              std::wstring::npos);
    EXPECT_TRUE(filesIn(install.folder()) == before) << "nothing changed, nothing left over";

    // The club's title kept, the rest made anew.
    std::vector<std::wstring> keeping = again;
    keeping.push_back(L"--keep-mine");
    const ToolRun kept = ToolRun::of(maker(), keeping);
    EXPECT_EQ(kept.status, 0u) << ::testing::PrintToString(kept.err);
    EXPECT_NE(kept.out.find(L"置き換えたファイル 101 個"), std::wstring::npos)
        << ::testing::PrintToString(kept.out);
    EXPECT_NE(kept.out.find(L"そのまま残したファイル 1 個: 50\\題.bmp"), std::wstring::npos);
    EXPECT_EQ(readFile(out + L"\\50\\題.bmp"), TestInstallation::bmp(RGB(200, 0, 0), 64, 60));

    again.push_back(L"--overwrite");
    const ToolRun overwritten = ToolRun::of(maker(), again);
    EXPECT_EQ(overwritten.status, 0u) << ::testing::PrintToString(overwritten.err);
    EXPECT_NE(overwritten.out.find(L"置き換えたファイル 1 個"), std::wstring::npos)
        << ::testing::PrintToString(overwritten.out);
    EXPECT_NE(readFile(out + L"\\50\\題.bmp"), TestInstallation::bmp(RGB(200, 0, 0), 64, 60));
    EXPECT_EQ(readFile(out + L"\\メモ.txt"), "notes");
    EXPECT_EQ(readFile(out + L"\\50\\古い\\あ.bmp"), "an older picture");
    EXPECT_TRUE(exists(out + L"\\50\\自分の絵.bmp"));
    EXPECT_FALSE(exists(out + L"\\.make.new") || exists(out + L"\\.make.old"));
    const ToolRun checked = ToolRun::of(checker(), {out});
    EXPECT_NE(checked.out.find(L"エラー 1 件、注意 0 件。"), std::wstring::npos)
        << "only the program is missing: " << ::testing::PrintToString(checked.out);
}

}  // namespace
}  // namespace honokaze::testsupport
