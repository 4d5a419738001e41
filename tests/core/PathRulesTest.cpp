/*
 * Checks how the program's folder is found and how the paths of frame files and pictures are built
 * from it. The joins are plain text: folder, separator and pieces are strung together, and nothing
 * is trimmed, normalised or looked up on disk. A separate check measures the longest piece of a
 * finished path.
 */
#include "core/data/PathRules.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace honokaze {
namespace {

struct FolderCase {
    const wchar_t* programFile;
    const wchar_t* folder;
};

class ProgramFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ProgramFolderTest, IsTheFolderOfTheProgramFile) {
    EXPECT_EQ(PathRules::programFolderOf(GetParam().programFile), GetParam().folder);
}

// The separator before the file name is dropped, except at a drive root, where "C:\" keeps it
// because "C:" alone would mean the current folder of that drive. Forward slashes divide a path
// too.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFolderTest,
    ::testing::Values(FolderCase{L"C:\\Games\\karuta\\honokaze.exe", L"C:\\Games\\karuta"},
                      FolderCase{L"C:\\honokaze.exe", L"C:\\"},
                      FolderCase{L"D:\\かるた 読み上げ\\honokaze.exe", L"D:\\かるた 読み上げ"},
                      FolderCase{L"\\\\server\\share\\honokaze.exe", L"\\\\server\\share"},
                      FolderCase{L"\\\\?\\C:\\karuta\\honokaze.exe", L"\\\\?\\C:\\karuta"},
                      FolderCase{L"/opt/karuta/honokaze", L"/opt/karuta"}));

struct PathCase {
    const wchar_t* folder;
    // A plain function pointer is enough because the lambdas in the table capture nothing; each
    // picks the method under test and its argument.
    std::wstring (*make)(const PathRules&);
    const wchar_t* expected;
};

class PathRuleTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathRuleTest, JoinsTheFolderAndThePiecesAsTheyStand) {
    const PathRules paths(GetParam().folder);
    EXPECT_EQ(GetParam().make(paths), GetParam().expected);
}

// The name given to cardFrameFile brings its own leading separator, while framePicture takes a
// bare name and adds both the separator and ".bmp".
INSTANTIATE_TEST_SUITE_P(
    Cases, PathRuleTest,
    ::testing::Values(
        PathCase{L"C:\\k", [](const PathRules& p) { return p.cardFrameFile(L"\\007.fuda"); },
                 L"C:\\k\\fuda\\007.fuda"},
        PathCase{L"C:\\k", [](const PathRules& p) { return p.testFrameFile(); },
                 L"C:\\k\\fuda\\test.fuda"},
        PathCase{L"C:\\k", [](const PathRules& p) { return p.titlePicture(); },
                 L"C:\\k\\50\\題.bmp"},
        PathCase{L"C:\\k", [](const PathRules& p) { return p.endPicture(); }, L"C:\\k\\50\\９.bmp"},
        PathCase{L"C:\\k", [](const PathRules& p) { return p.framePicture(L"あ"); },
                 L"C:\\k\\50\\あ.bmp"},
        // A line is used whole: blanks, an empty line and folder parts go in unchanged.
        PathCase{L"C:\\k", [](const PathRules& p) { return p.framePicture(L" あ\t"); },
                 L"C:\\k\\50\\ あ\t.bmp"},
        PathCase{L"C:\\k", [](const PathRules& p) { return p.framePicture(L""); },
                 L"C:\\k\\50\\.bmp"},
        PathCase{L"C:\\k", [](const PathRules& p) { return p.framePicture(L"sub\\い"); },
                 L"C:\\k\\50\\sub\\い.bmp"},
        PathCase{L"C:\\k", [](const PathRules& p) { return p.framePicture(L"題"); },
                 L"C:\\k\\50\\題.bmp"},
        // At a drive root the root's separator and the piece's stand side by side.
        PathCase{L"C:\\", [](const PathRules& p) { return p.titlePicture(); }, L"C:\\\\50\\題.bmp"},
        PathCase{L"C:\\", [](const PathRules& p) { return p.cardFrameFile(L"\\100.fuda"); },
                 L"C:\\\\fuda\\100.fuda"}));

// The ASCII digit 9 and U+FF19 look alike but name different files, so retyping the literal with
// the wrong one would make the end picture point elsewhere.
TEST(PathRules, TheEndPictureIsTheFullWidthNine) {
    const PathRules paths(L"C:\\k");
    EXPECT_NE(paths.endPicture(), paths.framePicture(L"9"));
    EXPECT_EQ(paths.endPicture(), paths.framePicture(L"\uFF19"));
}

// The second argument replaces the backslash, which is what the rules use when only a folder is
// given.
TEST(PathRules, TakesAnotherPlatformsSeparatorForEachPiece) {
    const PathRules paths(L"/opt/k", L'/');
    EXPECT_EQ(paths.testFrameFile(), L"/opt/k/fuda/test.fuda");
    EXPECT_EQ(paths.framePicture(L"あ"), L"/opt/k/50/あ.bmp");
}

// The length counts characters without separators: "C:\" has the piece "C:" and gives 2, and
// "題.bmp" gives 5. An empty path gives 0.
TEST(PathRules, TheLongestNameIsTheLongestPieceBetweenEitherSeparator) {
    // One character over the limit shows that the true length is reported, not one capped at the
    // limit.
    const std::wstring longName(PathRules::kMaxNameLength + 1, L'x');
    struct Case {
        std::wstring path;
        std::size_t longest;
    };
    for (const Case& testCase : {
             Case{L"", 0},
             Case{L"C:\\", 2},
             Case{L"C:\\k\\50\\題.bmp", 5},
             Case{L"/opt/karuta/fuda", 6},
             Case{L"a\\bbb/cc", 3},
             Case{L"C:\\" + longName + L"\\50", longName.size()},
         }) {
        SCOPED_TRACE(testCase.path);
        EXPECT_EQ(PathRules::longestName(testCase.path), testCase.longest);
    }
}

}  // namespace
}  // namespace honokaze
