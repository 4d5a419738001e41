// The window's report: the checker's findings in three columns, errors before notes.
#include "tools/organiser/ReportRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/check_installation/CheckerAccess.h"
#include "tests/tools/check_installation/SmallInstallation.h"
#include "tools/check_installation/InstallationChecker.h"

namespace honokaze {
namespace {

using testsupport::CheckerAccess;
using testsupport::SmallInstallation;

// The report lists the note first, then the two errors; the rows move the note to the end and keep
// the order of the errors. So problems[1], problems[2] and problems[0] become rows 0, 1 and 2.
TEST(ReportRowsTest, ErrorsComeFirstEachWithItsFileProblemAndWhereItIsUsed) {
    const SmallInstallation installation("organiser_rows");
    // A short card file (a note, found first), a line that is not Shift-JIS, a missing picture.
    installation.write("fuda/001.fuda", SmallInstallation::frameFile(SmallInstallation::cycle(30)));
    std::vector<std::string> lines = SmallInstallation::cycle(70);
    // 0x81 opens a two-byte character and 0x7F cannot follow it. Index 4 is the fifth line, hence
    // the 5 after the file name in the first row.
    lines[4] = "\x81\x7F";
    installation.write("fuda/007.fuda", SmallInstallation::frameFile(lines));
    installation.remove("50/\u3046.bmp");  // う
    const CheckerAccess access;
    const CheckReport report =
        InstallationChecker(access.access(), installation.wideFolder()).check();
    ASSERT_EQ(report.problems.size(), 3u);
    ASSERT_TRUE(report.problems[0].isNote()) << "the check finds the note first";

    const std::vector<ReportRow> rows =
        ReportRows::of(report, CheckerTexts(Language::Japanese, L'/'));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].file, L"fuda/007.fuda:5");
    EXPECT_TRUE(rows[0].problem.starts_with(L"エラー: ")) << rows[0].problem;
    // Empty, since the fault lies in the named file itself and not in a picture that other files
    // use.
    EXPECT_EQ(rows[0].usedIn, L"");
    EXPECT_FALSE(rows[0].note);

    EXPECT_EQ(rows[1].file, L"50/\u3046.bmp");
    EXPECT_EQ(rows[1].problem, L"エラー: ファイルが見つかりません。");
    // The first use is named and the others are counted; the test fixes the words around the
    // count, not the number itself.
    EXPECT_TRUE(rows[1].usedIn.starts_with(L"fuda/001.fuda の 3 行目ほか ")) << rows[1].usedIn;
    EXPECT_TRUE(rows[1].usedIn.ends_with(L" 行")) << rows[1].usedIn;

    EXPECT_EQ(rows[2].file, L"fuda/001.fuda");
    EXPECT_TRUE(rows[2].problem.starts_with(L"注意: 72 コマに対して行が 30 行")) << rows[2].problem;
    EXPECT_TRUE(rows[2].note);

    // The same words as the console's line for each problem.
    const CheckerTexts texts(Language::Japanese, L'/');
    EXPECT_EQ(texts.problem(report.problems[2]), rows[1].file + L": " + rows[1].problem + L"（" +
                                                     rows[1].usedIn + L"で使われています）");
}

// The installation is left as the fixture writes it, so this also shows that the three problems
// above come from the changes made there.
TEST(ReportRowsTest, ASoundInstallationHasNoRows) {
    const SmallInstallation installation("organiser_sound");
    const CheckerAccess access;
    const CheckReport report =
        InstallationChecker(access.access(), installation.wideFolder()).check();
    EXPECT_TRUE(ReportRows::of(report, CheckerTexts(Language::Japanese)).empty());
}

}  // namespace
}  // namespace honokaze
