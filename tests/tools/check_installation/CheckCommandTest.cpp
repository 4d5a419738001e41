/*
 * Runs the whole check_installation command in process against small installations on disk and
 * compares its status, output lines and error lines with the expected text. A typical test builds
 * a SmallInstallation, breaks files in it and then calls run, which passes the arguments and the
 * host's file access to CheckCommand::run. The folder has to be spoiled before that call, because
 * the files are read during it. Reports and help come back in out, complaints about the command
 * line in err. programFault reads the same broken file through the program's own classes, which
 * ties the checker's wording to the program's.
 */
#include "tools/check_installation/CheckCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/app/GameState.h"
#include "core/data/AppError.h"
#include "core/data/FrameFileReader.h"
#include "core/data/PathRules.h"
#include "core/playback/FramePlayer.h"
#include "native/NativePath.h"
#include "tests/support/FakeView.h"
#include "tests/tools/check_installation/CheckerAccess.h"
#include "tests/tools/check_installation/SmallInstallation.h"

namespace honokaze {
namespace {

using testsupport::CheckerAccess;
using testsupport::SmallInstallation;

// The access object lives only for this call; the result comes back by value with its own text. No
// default folder is passed, so an empty argument list counts as an error here.
CommandResult run(const std::vector<std::wstring>& args) {
    const CheckerAccess access;
    return CheckCommand::run(args, access.access(), L'/');
}

bool contains(const std::wstring& text, const std::wstring& piece) {
    return text.find(piece) != std::wstring::npos;
}

// A card with a line that is not Shift-JIS, a missing picture and a short card file.
void spoil(const SmallInstallation& installation) {
    std::vector<std::string> lines = SmallInstallation::cycle(70);
    lines[4] = "\x81\x7F";
    installation.write("fuda/007.fuda", SmallInstallation::frameFile(lines));
    installation.remove("50/\u3046.bmp");  // う
    installation.write("fuda/001.fuda", SmallInstallation::frameFile(SmallInstallation::cycle(30)));
}

// The frame files are reported first, then the pictures, then the summary. The missing picture
// still counts among the 5: あ, い, う, the title and the end picture.
TEST(CheckCommandTest, PrintsALineForEachProblemAndASummaryInEnglish) {
    const SmallInstallation installation("command_en");
    spoil(installation);
    const CommandResult result = run({L"--lang", L"en", installation.wideFolder()});
    EXPECT_EQ(result.status, CheckCommand::kWouldFail);
    EXPECT_TRUE(result.err.empty());
    // Stops the test here when the count is off, since the lines below index into out.
    ASSERT_EQ(result.out.size(), 4u);
    EXPECT_EQ(result.out[0],
              L"fuda/001.fuda: note: 30 lines for 72 frames: the lines repeat from the first");
    EXPECT_EQ(result.out[1],
              L"fuda/007.fuda:5: error: the line is not Shift-JIS (code page 932) text or "
              L"holds a NUL byte");
    // Only the start is compared: the rest tells of the other lines naming the picture, which
    // depend on the frame totals of all the cards.
    EXPECT_TRUE(result.out[2].starts_with(
        L"50/\u3046.bmp: error: file not found (named in fuda/001.fuda:3 and "))
        << result.out[2];
    EXPECT_EQ(result.out[3], L"Checked 101 frame files and 5 pictures: 2 errors, 1 note.");
}

TEST(CheckCommandTest, SpeaksJapaneseByDefault) {
    const SmallInstallation installation("command_ja");
    spoil(installation);
    const CommandResult result = run({installation.wideFolder()});
    EXPECT_EQ(result.status, CheckCommand::kWouldFail);
    ASSERT_EQ(result.out.size(), 4u);
    EXPECT_TRUE(result.out[0].starts_with(L"fuda/001.fuda: 注意: ")) << result.out[0];
    EXPECT_EQ(result.out[1],
              L"fuda/007.fuda:5: エラー: コマファイルの 5 行目が Shift-JIS の文字"
              L"として読めません。");
    EXPECT_TRUE(result.out[2].starts_with(
        L"50/\u3046.bmp: エラー: ファイルが見つかりません。（fuda/001.fuda の 3 行目ほか "))
        << result.out[2];
    EXPECT_EQ(result.out[3], L"コマファイル 101 個と絵 5 枚を調べました。エラー 2 件、注意 1 件。");
}

// A short file is played by repeating its lines, so it must not turn the status into a failure.
// Three lines are enough to name あ, い and う once each.
TEST(CheckCommandTest, NotesAloneLeaveTheInstallationUsable) {
    const SmallInstallation installation("command_notes");
    installation.write("fuda/050.fuda", SmallInstallation::frameFile(SmallInstallation::cycle(3)));
    const CommandResult result = run({L"--lang", L"en", installation.wideFolder()});
    EXPECT_EQ(result.status, CheckCommand::kUsable);
    ASSERT_EQ(result.out.size(), 2u);
    EXPECT_EQ(result.out[1], L"Checked 101 frame files and 5 pictures: 0 errors, 1 note.");

    // With as many lines as card 50 shows frames the note goes away, and the summary is the only
    // line left.
    installation.write("fuda/050.fuda", SmallInstallation::frameFile(SmallInstallation::cycle(70)));
    EXPECT_EQ(run({installation.wideFolder()}).out,
              std::vector<std::wstring>{
                  L"コマファイル 101 個と絵 5 枚を調べました。エラー 0 件、注意 0 件。"});
}

// The title and end pictures are named by no frame file, so their lines start with the picture's
// role instead of ending with a place that names it.
TEST(CheckCommandTest, NamesTheEndPictureAndAFileGivenAsTheFolder) {
    const SmallInstallation installation("command_end");
    installation.remove("50/\uFF19.bmp");
    const CommandResult result = run({installation.wideFolder()});
    ASSERT_EQ(result.out.size(), 2u);
    EXPECT_EQ(result.out[0], L"終わりの絵 50/\uFF19.bmp: エラー: ファイルが見つかりません。");
    // The end picture is still missing in this second run. The title's line comes first all the
    // same, so out[0] is about the title.
    installation.write("50/\u984C.bmp", "");
    EXPECT_EQ(run({L"--lang=en", installation.wideFolder()}).out[0],
              L"title picture 50/\u984C.bmp: error: the picture file is empty");

    // A path that exists but is a file is a failed check, not a bad command line, and it is
    // printed exactly as given. The \"--\" ends the options, so what follows is taken as the
    // folder.
    const std::wstring file = installation.wideFolder() + L"/fuda/001.fuda";
    const CommandResult given = run({L"--lang", L"en", L"--", file});
    EXPECT_EQ(given.status, CheckCommand::kWouldFail);
    EXPECT_EQ(given.out[0], file + L": error: not a folder");
}

// あ い う ... as Notepad saves them in UTF-8.
std::string utf8FrameFile(int lines) {
    // The lines go round in threes like those of the sound files, so apart from the encoding
    // nothing differs: with 70 lines, card 7 gets no note about its count.
    std::string text;
    for (int line = 0; line < lines; ++line) {
        text += std::string(line % 3 == 0   ? "\u3042"
                            : line % 3 == 1 ? "\u3044"
                                            : "\u3046") +
                "\r\n";
    }
    return text;
}

// One way to break a file, with what is needed to build the expected line: where + file + the
// error mark + the program's own fault text.
struct WordingCase {
    const char* name;
    std::function<void(const SmallInstallation&)> spoil;
    std::string file;    // the broken file, as the checker names it
    // Empty for frame files; for the title picture it is the Japanese role with its trailing
    // space.
    std::wstring where;  // what comes before the file's name on its line
};

// The program's reading of a file, as a game meets it: the fault of its message box.
std::wstring programFault(const SmallInstallation& installation, const std::string& file) {
    const CheckerAccess access;
    const std::wstring path = installation.wideFolder() + L"/" + *NativePath::wide(file);
    try {
        // The suffix picks the reader: frame files go through a FramePlayer tick, anything else
        // through the picture loader. Both report a bad file by throwing AppError.
        if (file.ends_with(".fuda")) {
            GameState state;
            testsupport::FakeView view;
            const FrameFileReader reader(access.access().files, access.access().decoder);
            const PathRules paths(installation.wideFolder());
            // 70 is the number of frames of card 7, the card used by each frame file case.
            FramePlayer(state, view, reader, paths).playFrameTick(path, 70);
        } else {
            access.access().pictures.load(path);
        }
    } catch (const AppError& error) {
        return error.fault();
    }
    // A marker the caller tests for. Without it, a file the program accepts would give an empty
    // text and a confusing mismatch.
    return L"(no fault)";
}

// The expected text is not written out here but taken from the program itself, so a change of
// wording on one side alone makes the test fail.
TEST(CheckCommandTest, SaysWhatTheProgramSaysOfTheSameFileInOneLine) {
    const std::vector<WordingCase> cases = {
        {"FrameFileInUtf8", [](auto& i) { i.write("fuda/007.fuda", utf8FrameFile(70)); },
         "fuda/007.fuda", L""},
        {"FrameFileInUtf8WithItsMark",
         [](auto& i) { i.write("fuda/007.fuda", "\xEF\xBB\xBF" + utf8FrameFile(70)); },
         "fuda/007.fuda", L""},
        {"FrameFileInUtf16",
         [](auto& i) {
             // The two bytes FF FE mark little-endian UTF-16. Each line is then あ (42 30), CR and
             // LF, two bytes apiece.
             std::string bytes = "\xFF\xFE";
             for (int line = 0; line < 70; ++line) {
                 // The length 6 is needed because the literal holds NUL bytes; without it the
                 // string would end after the CR byte.
                 bytes += std::string("\x42\x30\r\0\n\0", 6);
             }
             i.write("fuda/007.fuda", bytes);
         },
         "fuda/007.fuda", L""},
        {"FrameFileIsAFolder",
         [](auto& i) {
             // The file has to go first, as a folder cannot be created under a name that a file
             // still holds.
             i.remove("fuda/007.fuda");
             std::filesystem::create_directory(i.path("fuda/007.fuda"));
         },
         "fuda/007.fuda", L""},
        {"TitleIsAFolder",
         [](auto& i) {
             i.remove("50/\u984C.bmp");
             std::filesystem::create_directory(i.path("50/\u984C.bmp"));
         },
         "50/\u984C.bmp", L"題の絵 "},
        {"TitleEmpty", [](auto& i) { i.write("50/\u984C.bmp", ""); }, "50/\u984C.bmp", L"題の絵 "},
        // 192 MB, past the most any installation file may hold.
        {"TitleOverTheSizeLimit",
         [](auto& i) { std::filesystem::resize_file(i.path("50/\u984C.bmp"), 192u << 20); },
         "50/\u984C.bmp", L"題の絵 "},
    };
    for (const WordingCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const SmallInstallation installation(std::string("wording_") + testCase.name);
        testCase.spoil(installation);
        const CommandResult result = run({installation.wideFolder()});
        ASSERT_EQ(result.out.size(), 2u) << "one line for the file, then the summary";
        const std::wstring fault = programFault(installation, testCase.file);
        // Guards the comparison below: a case the program reads without complaint would prove
        // nothing about shared wording.
        ASSERT_NE(fault, L"(no fault)");
        EXPECT_EQ(result.out[0],
                  testCase.where + *NativePath::wide(testCase.file) + L": エラー: " + fault);
    }
}

// Each message comes in the language chosen so far, Japanese when none was. An unknown language
// such as fr is therefore refused in Japanese, and a second --lang is refused in the language of
// the first. After \"--\" even \"--lang\" is a folder name, hence one too many.
TEST(CheckCommandTest, BadCommandLinesShowTheUsage) {
    struct Case {
        std::vector<std::wstring> args;
        std::wstring message;
    };
    for (const Case& testCase : {
             Case{{}, L"フォルダーを指定してください"},
             Case{{L"--lang", L"en"}, L"no folder given"},
             Case{{L"--lang", L"en", L"a", L"b"}, L"\"b\" is one too many"},
             Case{{L"--lang", L"en", L"--verbose", L"a"}, L"unknown option \"--verbose\""},
             Case{{L"--lang", L"fr", L"a"}, L"ja か en"},
             Case{{L"a", L"--lang"}, L"--lang のあとに値を指定してください"},
             Case{{L"--lang=en", L"--lang", L"ja", L"a"}, L"--lang is given twice"},
             Case{{L"--lang=en", L"--help=yes"}, L"--help takes no value"},
             Case{{L"--lang=en", L"--", L"a", L"--lang"}, L"\"--lang\" is one too many"},
         }) {
        SCOPED_TRACE(testCase.message);
        const CommandResult result = run(testCase.args);
        EXPECT_EQ(result.status, CheckCommand::kBadCommandLine);
        EXPECT_TRUE(result.out.empty());
        // One line says what is wrong and one shows the usage; nothing goes to out, so a caller
        // reading the report sees no stray text.
        ASSERT_EQ(result.err.size(), 2u);
        EXPECT_TRUE(contains(result.err[0], testCase.message)) << result.err[0];
        EXPECT_TRUE(contains(result.err[1], L"check_installation [--lang ja|en]"));
    }
    // Help that was asked for is a success: it goes to out as a single entry, and no folder is
    // needed.
    const CommandResult help = run({L"--lang", L"en", L"--help"});
    EXPECT_EQ(help.status, CheckCommand::kUsable);
    ASSERT_EQ(help.out.size(), 1u);
    EXPECT_TRUE(help.out[0].starts_with(L"usage: check_installation [--lang ja|en] FOLDER"));
}

// Here CheckCommand::run is called directly, because the helper above has no way to pass the
// fourth argument, the default folder.
TEST(CheckCommandTest, WithoutAFolderTheDefaultOneIsChecked) {
    const SmallInstallation sound("command_default");
    const CheckerAccess access;
    struct Case {
        std::vector<std::wstring> args;
        int status;
        std::wstring firstLine;
    };
    // A folder that does not exist, given while the default one is sound: the error shows that the
    // argument wins over the default.
    const std::wstring elsewhere = sound.wideFolder() + L"/missing";
    for (const Case& testCase : {
             Case{{}, CheckCommand::kUsable, L"コマファイル 101 個と絵 5 枚を調べました。"},
             Case{{L"--lang=en"}, CheckCommand::kUsable, L"Checked 101 frame files and 5 pictures"},
             Case{{L"--lang=en", elsewhere}, CheckCommand::kWouldFail, elsewhere + L": error: "},
         }) {
        SCOPED_TRACE(testCase.firstLine);
        const CommandResult result =
            CheckCommand::run(testCase.args, access.access(), L'/', sound.wideFolder());
        EXPECT_EQ(result.status, testCase.status);
        ASSERT_FALSE(result.out.empty());
        EXPECT_TRUE(result.out[0].starts_with(testCase.firstLine)) << result.out[0];
    }
    // The help says the folder may be left out, and which one is checked then.
    for (const std::wstring& language : {std::wstring(L"en"), std::wstring(L"ja")}) {
        const CommandResult help = CheckCommand::run({L"--lang", language, L"--help"},
                                                     access.access(), L'/', sound.wideFolder());
        ASSERT_EQ(help.out.size(), 1u);
        EXPECT_TRUE(contains(help.out[0], language == L"en" ? L"[FOLDER]" : L"[フォルダー]"));
        EXPECT_TRUE(contains(help.out[0], language == L"en"
                                              ? L"Without FOLDER: the folder above tools"
                                              : L"tools フォルダーの一つ上のフォルダー"))
            << help.out[0];
    }
    // The language can be asked for without running a check, and arguments without --lang give
    // Japanese.
    EXPECT_EQ(CheckCommand::language({L"--lang", L"en"}), Language::English);
    EXPECT_EQ(CheckCommand::language({L"x"}), Language::Japanese);
}

}  // namespace
}  // namespace honokaze
