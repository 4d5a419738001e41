/*
 * Turns errno values into a SystemCause and checks both the kind it is sorted under and the
 * Japanese message MakerTexts builds from it. Checking the two apart shows which step went wrong.
 */
#include "tools/common/SystemCause.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "tools/make_installation/MakerTexts.h"

namespace honokaze {
namespace {

// The C library's causes in the maker's own Japanese words: never its English text alone, never
// another cause.
TEST(SystemCauseTest, TheCLibrarysCausesAreToldInJapanese) {
    struct Case {
        int error;
        SystemCause::Kind kind;
        std::string japanese;
    };
    // EACCES and EPERM share one kind and one text. EPROTO stands for the errors without a kind of
    // their own: it falls under Other, and the message carries its number.
    for (const Case& testCase : {
             Case{EACCES, SystemCause::Kind::AccessDenied, "書き込めません: 書き込む権限がないか"},
             Case{EPERM, SystemCause::Kind::AccessDenied, "書き込めません: 書き込む権限がないか"},
             Case{ENOSPC, SystemCause::Kind::DiskFull, "書き込めません: ディスクがいっぱいです。"},
             Case{EROFS, SystemCause::Kind::ReadOnlyDrive,
                  "書き込めません: 書き込みが禁止されたドライブです"},
             Case{ENOTDIR, SystemCause::Kind::FileInTheWay,
                  "書き込めません: 途中にフォルダーでないファイルがあります。"},
             Case{ENAMETOOLONG, SystemCause::Kind::NameTooLong,
                  "書き込めません: パスか名前が長すぎます"},
             Case{EBUSY, SystemCause::Kind::InUse,
                  "書き込めません: ほかのプログラムが使っています。"},
             Case{ENOENT, SystemCause::Kind::PathMissing,
                  "書き込めません: 途中のフォルダーがありません。"},
             Case{EPROTO, SystemCause::Kind::Other,
                  "書き込めません: システムのエラーです（" + std::to_string(EPROTO) + ": "},
         }) {
        SCOPED_TRACE(testCase.japanese);
        // generic_category marks the number as an errno value, not a code of the operating system.
        const SystemCause cause = SystemCause::of({testCase.error, std::generic_category()});
        EXPECT_EQ(cause.kind, testCase.kind);
        // A match at position 0 means the message starts with the expected words; the rest stays
        // open.
        EXPECT_EQ(MakerTexts::cannotWrite(cause).japanese.rfind(testCase.japanese, 0), 0u)
            << MakerTexts::cannotWrite(cause).japanese;
    }
}

}  // namespace
}  // namespace honokaze
