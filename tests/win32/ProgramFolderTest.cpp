/*
 * Checks how ProgramFolder judges a folder, by its path and by what is on disk. A parameterized
 * table feeds liesInZipFolder paths that need not exist, while needsExtracting gets real folders
 * that the tests create and take away again. The last test holds programFile and ofThisProgram
 * against each other.
 */
#include "win32/data/ProgramFolder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "tests/win32/support/TestInstallation.h"

// Where the program finds itself started from: inside one of Explorer's temporary ZIP folders,
// or from a folder without its installation, it asks for the ZIP to be extracted first.

namespace honokaze::win32 {
namespace {

struct ZipFolderCase {
    // Becomes part of the test's name, so it has to be unique and free of spaces and punctuation.
    const char* name;
    const wchar_t* folder;
    bool inZip;
};

constexpr const wchar_t* kTemporary = L"C:\\Users\\Hana\\AppData\\Local\\Temp\\";

// The rows pin the folder directly under the temporary one: Temp, digits, an underscore, a name
// that is not empty, then .zip, in either letter case and with anything below it.
// Temp12_かるた.zip\a\b passes; Temp1_.zip does not, as nothing stands between the underscore and the
// extension.
const ZipFolderCase kZipFolderCases[] = {
    {"TheExtractedProgramsFolder",
     L"C:\\Users\\Hana\\AppData\\Local\\Temp\\Temp1_honokaze-1.0-win64.zip\\honokaze", true},
    {"TheZipFolderItself", L"C:\\Users\\Hana\\AppData\\Local\\Temp\\Temp1_honokaze.zip", true},
    {"ASecondOpening", L"C:\\Users\\Hana\\AppData\\Local\\Temp\\Temp2_honokaze.zip\\honokaze",
     true},
    {"ManyDigits", L"C:\\Users\\Hana\\AppData\\Local\\Temp\\Temp12_かるた.zip\\a\\b", true},
    {"OtherLetterCase", L"c:\\users\\HANA\\appdata\\local\\temp\\TEMP1_HONOKAZE.ZIP\\honokaze",
     true},
    {"NoDigits", L"C:\\Users\\Hana\\AppData\\Local\\Temp\\Temp_honokaze.zip\\honokaze", false},
    {"NoName", L"C:\\Users\\Hana\\AppData\\Local\\Temp\\Temp1_.zip\\honokaze", false},
    {"NotAZip", L"C:\\Users\\Hana\\AppData\\Local\\Temp\\Temp1_honokaze\\honokaze", false},
    {"DeeperInTemp", L"C:\\Users\\Hana\\AppData\\Local\\Temp\\x\\Temp1_honokaze.zip\\honokaze",
     false},
    {"OutsideTemp", L"D:\\Temp1_honokaze.zip\\honokaze", false},
    {"AnExtractedFolder", L"C:\\Users\\Hana\\Downloads\\honokaze-1.0-win64\\honokaze", false},
    {"TheTemporaryFolderItself", L"C:\\Users\\Hana\\AppData\\Local\\Temp", false},
};

class ZipFolderTest : public ::testing::TestWithParam<ZipFolderCase> {};

TEST_P(ZipFolderTest, IsToldFromTheFolderPath) {
    const ZipFolderCase& c = GetParam();
    EXPECT_EQ(ProgramFolder::liesInZipFolder(c.folder, kTemporary), c.inZip);
    // The temporary folder as given without its closing separator.
    const std::wstring bare(kTemporary, std::wcslen(kTemporary) - 1);
    // In the row TheTemporaryFolderItself the two paths are now equal, which must still not count
    // as lying in a ZIP folder.
    EXPECT_EQ(ProgramFolder::liesInZipFolder(c.folder, bare), c.inZip);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZipFolderTest, ::testing::ValuesIn(kZipFolderCases),
                         [](const auto& row) { return row.param.name; });

TEST(ProgramFolderTest, AFolderWithoutBothOfItsFoldersNeedsExtracting) {
    testsupport::TestInstallation install;
    EXPECT_FALSE(ProgramFolder::needsExtracting(install.folder())) << "both there";
    // Removed one after the other, so that the three checks see both folders, one and none.
    testsupport::removeTree(install.cardFolder());
    EXPECT_FALSE(ProgramFolder::needsExtracting(install.folder()))
        << "the pictures alone: the program starts and names what it misses";
    testsupport::removeTree(install.pictureFolder());
    EXPECT_TRUE(ProgramFolder::needsExtracting(install.folder())) << "neither";
}

TEST(ProgramFolderTest, TheUsersOwnTemporaryZipFolderNeedsExtracting) {
    // needsExtracting takes no temporary folder as an argument, so the test has to work in the
    // user's real one.
    wchar_t temporary[MAX_PATH + 1] = {};
    ASSERT_NE(GetTempPathW(MAX_PATH + 1, temporary), 0u);
    // The folders beside it do not help: only the program is taken out of a ZIP there.
    const std::wstring folder = std::wstring(temporary) + L"Temp1_honokaze-test.zip";
    // A folder left behind by an interrupted run is accepted.
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr) ||
                GetLastError() == ERROR_ALREADY_EXISTS);
    CreateDirectoryW((folder + L"\\fuda").c_str(), nullptr);
    CreateDirectoryW((folder + L"\\50").c_str(), nullptr);
    // EXPECT lets the test go on to the removal below even when this fails.
    EXPECT_TRUE(ProgramFolder::needsExtracting(folder));
    testsupport::removeTree(folder);
}

TEST(ProgramFolderTest, IsTheFolderOfTheProgramsOwnFile) {
    const std::wstring file = ProgramFolder::programFile();
    const std::wstring folder = ProgramFolder::ofThisProgram();
    // An empty folder would pass the prefix check below with any file.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(file.substr(0, folder.size()), folder);
    // The folder comes without a closing separator: for C:\a\t.exe it is C:\a, file[4] is the
    // backslash, and the search from 5 on must find no other.
    EXPECT_EQ(file[folder.size()], L'\\');
    EXPECT_EQ(file.find(L'\\', folder.size() + 1), std::wstring::npos);
}

}  // namespace
}  // namespace honokaze::win32
