// The Windows maker's file access as Win32 gives it: each refusal's real cause, in the words
// the maker tells it in, and the moves and deletes the writer's rollback relies on.
#include "tools/common/windows/WindowsCause.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/win32/support/TestInstallation.h"
#include "tools/make_installation/FolderAccess.h"
#include "tools/make_installation/MakerTexts.h"

namespace honokaze::testsupport {
namespace {

using Kind = SystemCause::Kind;

// The code alone does not settle the kind. Four rows share ERROR_PATH_NOT_FOUND and differ only in
// the path: a drive that is not there, a missing folder, a file used as a folder and a name of 300
// characters. The Q: row needs a machine without that drive.
TEST(WindowsCauseTest, EachCodeIsToldAsItsCause) {
    TestInstallation install;
    const std::wstring file = install.folder() + L"\\a file";
    // The file has to exist, since the row with "\\karuta" below it expects FileInTheWay and not
    // PathMissing.
    install.writeFile(file, "x");
    struct Case {
        DWORD code;
        std::wstring path;
        Kind kind;
        std::string japanese;
    };
    for (const Case& testCase : {
             Case{ERROR_PATH_NOT_FOUND, L"Q:\\karuta", Kind::NoDrive,
                  "書き込めません: そのドライブがありません。"},
             Case{ERROR_PATH_NOT_FOUND, install.folder() + L"\\none\\karuta", Kind::PathMissing,
                  "書き込めません: 途中のフォルダーがありません。"},
             Case{ERROR_PATH_NOT_FOUND, file + L"\\karuta", Kind::FileInTheWay,
                  "書き込めません: 途中にフォルダーでないファイルがあります。"},
             Case{ERROR_PATH_NOT_FOUND, install.folder() + L"\\" + std::wstring(300, L'x'),
                  Kind::NameTooLong, "書き込めません: パスか名前が長すぎます"},
             Case{ERROR_ACCESS_DENIED, file, Kind::AccessDenied,
                  "書き込めません: 書き込む権限がないか"},
             Case{ERROR_SHARING_VIOLATION, file, Kind::InUse,
                  "書き込めません: ほかのプログラムが使っています。"},
             Case{ERROR_DISK_FULL, file, Kind::DiskFull,
                  "書き込めません: ディスクがいっぱいです。"},
             Case{ERROR_WRITE_PROTECT, file, Kind::ReadOnlyDrive,
                  "書き込めません: 書き込みが禁止されたドライブです"},
             Case{ERROR_NOT_READY, L"A:\\karuta", Kind::NotReady,
                  "書き込めません: ドライブの準備ができていません"},
             Case{ERROR_INVALID_NAME, L"C:\\a?b", Kind::BadName,
                  "書き込めません: 名前に使えない文字"},
             // The rest: the system's own text, in Japanese where Windows has it, after words
             // of the maker's own.
             Case{ERROR_CRC, file, Kind::Other, "書き込めません: システムのエラーです（23: "},
         }) {
        SCOPED_TRACE(testCase.japanese);
        const SystemCause cause = win32::windowsCause(testCase.code, testCase.path);
        EXPECT_EQ(cause.kind, testCase.kind);
        const std::string told = MakerTexts::cannotWrite(cause).japanese;
        // rfind from position 0 finds the text only at the very start, so a row holds just the
        // beginning of the message and the advice after it may vary.
        EXPECT_EQ(told.rfind(testCase.japanese, 0), 0u) << told;
        if (cause.kind == Kind::Other) {
            EXPECT_FALSE(cause.systemText.empty());
        }
    }
}

// Walks through create, move and remove on real files, in an order where each step leaves what the
// next one needs.
TEST(WindowsCauseTest, MovesNeverReplaceAndReadOnlyFilesGo) {
    TestInstallation install;
    const FolderAccess& access = FolderAccess::system();
    const std::wstring from = install.folder() + L"\\from.txt";
    const std::wstring to = install.folder() + L"\\to.txt";
    access.create(from, "new");
    EXPECT_THROW(access.create(from, "again"), FolderFault) << "create makes a new file only";
    access.create(to, "old");
    // Both names exist here, so the move has to throw. ADD_FAILURE is reached only when it did
    // not, and the handler then checks that the target kept its content and that the fault names
    // the source.
    try {
        access.move(from, to);
        ADD_FAILURE() << "a move replaced a file";
    } catch (const FolderFault& fault) {
        EXPECT_EQ(access.read(to), "old");
        EXPECT_EQ(fault.path.wstring(), from);
    }
    // The target of the refused move now serves as the read-only file.
    SetFileAttributesW(to.c_str(), FILE_ATTRIBUTE_READONLY);
    const std::wstring aside = install.folder() + L"\\aside.txt";
    access.move(to, aside);    // a read-only file moves
    access.removeFile(aside);  // and goes
    EXPECT_EQ(access.kindOf(aside), FolderAccess::Kind::Missing);
    // The refused move left from.txt in place, so this path runs through a file, and that too
    // counts as Missing.
    EXPECT_EQ(access.kindOf(from + L"\\under"), FolderAccess::Kind::Missing);
}

}  // namespace
}  // namespace honokaze::testsupport
