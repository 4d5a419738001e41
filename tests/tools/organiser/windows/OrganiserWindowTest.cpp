// The organiser's window as an organiser uses it, driven from outside as its own process: it
// makes an installation with its progress, cancels a make leaving the folder as it was, checks a
// folder dropped on the program and lists the errors first, starts the program in a folder
// that passed, and answers every mistake with a message that says what to do.

#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cwctype>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/reliability/FolderSnapshot.h"
#include "tests/tools/organiser/windows/OrganiserDriver.h"
#include "tools/organiser/OrganiserTexts.h"
#include "tools/organiser/windows/OrganiserControlId.h"
#include "win32/common/UniqueHandles.h"

namespace honokaze::testsupport {
namespace {

using namespace win32;

bool contains(const std::wstring& text, const std::wstring& piece) {
    return text.find(piece) != std::wstring::npos;
}

bool exists(const std::wstring& path) {
    // True for a folder as well as for a file.
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring lower(std::wstring text) {
    // Windows paths may differ in case and still name the same file, so matchPlayed lowers both
    // sides before it compares them.
    for (wchar_t& c : text) {
        c = static_cast<wchar_t>(std::towlower(c));
    }
    return text;
}

// The main window of a program started from this file, once one shows.
struct Played {
    // Stays null when no window was found, which is what callers test.
    HWND window = nullptr;
    DWORD process = 0;
};

// EnumWindows hands its callback a single LPARAM, so the path looked for and the place for the
// answer travel together.
struct PlayedSearch {
    std::wstring image;
    Played found;
};

// Called by EnumWindows for one top-level window after another: TRUE goes on to the next and FALSE
// ends the search. The cheap tests of visibility and class come first; the path of the process's
// file then tells the copy in the wanted folder from one started elsewhere.
BOOL CALLBACK matchPlayed(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<PlayedSearch*>(lParam);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (!IsWindowVisible(window) || std::wstring(name) != L"HonokazeMainWindow") {
        return TRUE;
    }
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // The limited right is enough to ask for the file's path. A process that cannot be opened is
    // passed over like any other window.
    const unique_handle opened(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
    wchar_t image[MAX_PATH * 2] = {};
    // In characters on the way in; the call replaces it with the length of the path.
    DWORD size = static_cast<DWORD>(std::size(image));
    if (opened && QueryFullProcessImageNameW(opened.get(), 0, image, &size) &&
        lower(image) == lower(search.image)) {
        search.found = {window, process};
        return FALSE;
    }
    return TRUE;
}

Played waitForPlayed(const std::wstring& image) {
    PlayedSearch search{image, {}};
    // The program takes a while to show its window, so the windows are listed again on each turn.
    // After the deadline the result still has a null window.
    OrganiserDriver::waitFor([&] {
        // EnumWindows also returns FALSE when the callback stops it, so its result says nothing
        // here and found is tested instead.
        EnumWindows(matchPlayed, reinterpret_cast<LPARAM>(&search));
        return search.found.window != nullptr;
    });
    return search.found;
}

// 遊ぶ starts the program in the folder that passed; it is closed again.
void playAndClose(OrganiserDriver& driver, const std::wstring& folder) {
    // A fatal check in a helper returns from the helper alone; the calling test carries on.
    ASSERT_TRUE(driver.enabled(PlayButtonId));
    driver.press(PlayButtonId);
    const Played played = waitForPlayed(folder + L"\\honokaze.exe");
    ASSERT_NE(played.window, nullptr) << "the program in the folder that passed";
    // Opened before the program is told to close: the handle stays good after the process has
    // ended, whereas its id could by then belong to another.
    const unique_handle process(OpenProcess(SYNCHRONIZE, FALSE, played.process));
    PostMessageW(played.window, WM_CLOSE, 0, 0);
    // The program must be gone before the package is cleared away, as Windows does not delete the
    // file of a running program.
    EXPECT_EQ(WaitForSingleObject(process.get(), OrganiserDriver::kDeadline), WAIT_OBJECT_0);
}

// What the window says: its status line, and the message it shows, if one.
std::string said(OrganiserDriver& driver) {
    // A limit of 0 takes a box that is there now and does not wait for one.
    const HWND box = driver.process().waitForMessageBox(0);
    return ::testing::PrintToString(driver.text(StatusLabelId)) +
           (box != nullptr ? " / " + ::testing::PrintToString(ProgramProcess::messageText(box))
                           : std::string());
}

// Presses 作成 and waits until the make and its check are over, or a message shows.
void make(OrganiserDriver& driver) {
    driver.press(MakeButtonId);
    // The press is only posted, so 作成 is still enabled for a moment. Without first seeing it
    // disabled, waitUntilDone() would take that moment for the end of the make.
    ASSERT_TRUE(OrganiserDriver::waitFor([&] { return !driver.enabled(MakeButtonId); }));
    ASSERT_TRUE(driver.waitUntilDone());
}

TEST(OrganiserWindowTest, MakesAnInstallationChecksItAndPlaysIt) {
    OrganiserPackage package;
    const std::wstring out = package.folder() + L"\\作った札";
    OrganiserDriver driver(package.window());
    ASSERT_NE(driver.window(), nullptr);
    // The shipped poems and the demo's settings to start from.
    EXPECT_EQ(driver.text(PoemsEditId), package.poems());
    EXPECT_EQ(driver.text(WidthEditId), L"722");
    EXPECT_EQ(driver.text(HeightEditId), L"673");
    EXPECT_TRUE(driver.checked(HeldEndCheckId));
    EXPECT_FALSE(driver.text(FaceListId).empty()) << "a Japanese face of the system";
    EXPECT_FALSE(driver.enabled(CancelButtonId));
    EXPECT_FALSE(driver.enabled(PlayButtonId));

    // The folder does not exist yet; the files looked for further down show that the make created
    // it.
    driver.type(FolderEditId, out);
    make(driver);
    // The text after << is put together only when the check fails, so messageText() is not called
    // without a box.
    ASSERT_EQ(driver.process().waitForMessageBox(0), nullptr) << ::testing::PrintToString(
        ProgramProcess::messageText(driver.process().waitForMessageBox(0)));
    EXPECT_EQ(driver.progress(), 100);
    EXPECT_TRUE(contains(driver.text(StatusLabelId), OrganiserTexts::passed(out, 0)))
        << ::testing::PrintToString(driver.text(StatusLabelId));
    // Agrees with the 0 given to passed() above: a fresh installation has nothing to report.
    EXPECT_TRUE(driver.reportRows().empty());
    EXPECT_TRUE(exists(out + L"\\fuda\\001.fuda"));
    EXPECT_TRUE(exists(out + L"\\50\\歌001.bmp")) << "the whole poem held at the end";
    EXPECT_TRUE(exists(out + L"\\honokaze.exe")) << "a folder ready to play";
    EXPECT_FALSE(driver.enabled(CancelButtonId));
    playAndClose(driver, out);

    // Another folder typed is not the one that passed.
    driver.type(FolderEditId, out + L"2");
    // Needs no wait: type() sends its text, so the window has dealt with the change by the time it
    // returns.
    EXPECT_FALSE(driver.enabled(PlayButtonId));
}

// How a make is stopped: with 中止, or by closing the window, which then goes.
enum class Stop { CancelButton, CloseBox };

// Runs the same test once for each way of stopping, so both are held to the same result.
class OrganiserCancelTest : public ::testing::TestWithParam<Stop> {};

TEST_P(OrganiserCancelTest, AStoppedMakeLeavesTheFolderAsItWas) {
    OrganiserPackage package;
    const std::wstring out = package.folder() + L"\\作った札";
    // The folder and a file in it exist beforehand, so a stopped make must neither remove the
    // folder nor clear what it did not put there.
    CreateDirectoryW(out.c_str(), nullptr);
    package.installation().writeFile(out + L"\\メモ.txt", "the organiser's own");
    // Taken before the program starts, so that anything it does to the folder counts as a change.
    const FolderSnapshot before(out);

    OrganiserDriver driver(package.window());
    ASSERT_NE(driver.window(), nullptr);
    driver.type(FolderEditId, out);
    driver.press(MakeButtonId);
    // Stopping has to interrupt a make that is under way; stopped any earlier, the folder would be
    // unchanged for want of anything to undo.
    ASSERT_TRUE(OrganiserDriver::waitFor([&] { return driver.progress() >= 1; }))
        << "the first card is made";
    EXPECT_TRUE(contains(driver.text(StatusLabelId), L"札を作っています: "));
    ASSERT_TRUE(driver.enabled(CancelButtonId));
    if (GetParam() == Stop::CancelButton) {
        driver.press(CancelButtonId);
        // 作成 comes back only after the cancelled make is over, so the snapshot below is not taken
        // too early.
        ASSERT_TRUE(driver.waitUntilDone());
        EXPECT_EQ(driver.text(StatusLabelId), OrganiserTexts::kCancelled);
        EXPECT_EQ(driver.focus(), driver.control(MakeButtonId)) << "the keyboard is back";
        EXPECT_EQ(driver.progress(), 0);
        EXPECT_FALSE(driver.enabled(CancelButtonId));
        EXPECT_FALSE(driver.enabled(PlayButtonId));
        EXPECT_EQ(driver.process().waitForMessageBox(0), nullptr);
    } else {
        PostMessageW(driver.window(), WM_CLOSE, 0, 0);
        // Waiting for the process to end also keeps the second snapshot from being taken while it
        // still works in the folder.
        EXPECT_EQ(driver.process().waitForExit(OrganiserDriver::kDeadline), 0u);
    }
    const FolderSnapshot after(out);
    // The two checks complete each other: the list of created or changed files finds additions,
    // and the equal count then rules out a missing file.
    EXPECT_EQ(after.size(), before.size());
    EXPECT_TRUE(before.createdOrChangedIn(after).empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, OrganiserCancelTest,
                         ::testing::Values(Stop::CancelButton, Stop::CloseBox),
                         [](const ::testing::TestParamInfo<Stop>& row) {
                             // GoogleTest puts this into the test's name, where just letters,
                             // digits and underscores may stand, and it must differ from row to
                             // row.
                             return row.param == Stop::CancelButton ? "CancelButton" : "CloseBox";
                         });

TEST(OrganiserWindowTest, TheFileDialogsOpenWithTheirTitleAndACancelChangesNothing) {
    OrganiserPackage package;
    OrganiserDriver driver(package.window());
    ASSERT_NE(driver.window(), nullptr);
    // Remembered before the dialogs open, to be compared once both have been cancelled.
    const std::wstring poems = driver.text(PoemsEditId);
    for (const auto& [button, title] : {std::pair{PoemsBrowseId, OrganiserTexts::kChoosePoems},
                                        std::pair{FolderBrowseId, OrganiserTexts::kChooseFolder}}) {
        driver.press(button);
        // The wait for message boxes finds the system's file dialog too, so no separate search is
        // needed.
        const HWND dialog = driver.process().waitForMessageBox(OrganiserDriver::kDeadline);
        ASSERT_NE(dialog, nullptr) << "the system's dialog";
        EXPECT_EQ(ProgramProcess::controlText(dialog), title);
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        // The first dialog must be gone before the next turn, or the search could return it again
        // in place of the second.
        ASSERT_TRUE(OrganiserDriver::waitFor([&] { return !IsWindow(dialog); }));
    }
    EXPECT_EQ(driver.text(PoemsEditId), poems);
    EXPECT_EQ(driver.text(FolderEditId), L"");
    EXPECT_EQ(driver.process().waitForMessageBox(0), nullptr) << "no failure to tell";
}

TEST(OrganiserWindowTest, AFolderDroppedOnTheProgramIsCheckedAndOnceMendedPlayed) {
    OrganiserPackage package;
    TestInstallation& deck = package.installation();
    // First of two planted errors: card 005 uses this picture, so the report should name the
    // picture and the card's line.
    deck.remove(deck.pictureFolder() + L"\\c5.bmp");
    // In Shift-JIS 0x81 opens a character of two bytes, and 0x7F cannot be the second.
    deck.writeFile(deck.cardFolder() + L"\\007.fuda", "\x81\x7F\r\n");  // not Shift-JIS

    OrganiserDriver driver(package.window(), package.folder());
    ASSERT_NE(driver.window(), nullptr);
    // The check starts by itself after the window opens. Waiting for rows first keeps
    // waitUntilDone() from accepting an enabled 作成 from before the check began.
    ASSERT_TRUE(OrganiserDriver::waitFor([&] { return !driver.reportRows().empty(); }));
    ASSERT_TRUE(driver.waitUntilDone());
    EXPECT_EQ(driver.text(FolderEditId), package.folder());
    EXPECT_FALSE(driver.enabled(PlayButtonId));
    EXPECT_EQ(driver.focus(), driver.control(MakeButtonId)) << "the keyboard is back where it was";
    EXPECT_TRUE(contains(driver.text(StatusLabelId), L"にはエラーが 2 件あります"))
        << ::testing::PrintToString(driver.text(StatusLabelId));

    const std::vector<std::array<std::wstring, 3>> rows = driver.reportRows();
    // Makes the indexing of the first two rows valid and leaves at least one note for the loop
    // below.
    ASSERT_GT(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], L"fuda\\007.fuda:1");
    EXPECT_TRUE(rows[0][1].starts_with(L"エラー: ")) << ::testing::PrintToString(rows[0][1]);
    EXPECT_EQ(rows[1][0], L"50\\c5.bmp");
    EXPECT_EQ(rows[1][1], L"エラー: ファイルが見つかりません。");
    EXPECT_EQ(rows[1][2], L"fuda\\005.fuda の 1 行目");
    // The two errors fill rows 0 and 1, so from row 2 on nothing but notes may follow.
    for (std::size_t at = 2; at < rows.size(); ++at) {
        EXPECT_TRUE(rows[at][1].starts_with(L"注意: ")) << ::testing::PrintToString(rows[at][1]);
    }

    // Mended, the same folder passes with 検査 and can be played.
    deck.writePicture(L"c5", RGB(10, 100, 245), 4, 4);
    // Both errors are mended, since one left over would keep 遊ぶ disabled.
    deck.writeFrameFile(L"007.fuda", {L"c7"});
    driver.press(CheckButtonId);
    // 遊ぶ was disabled above, so its coming back marks the end of this check. waitUntilDone() could
    // return at once here, with 作成 still enabled from before the press.
    ASSERT_TRUE(OrganiserDriver::waitFor([&] { return driver.enabled(PlayButtonId); }));
    EXPECT_TRUE(contains(driver.text(StatusLabelId), L"は使えます（エラー 0 件、注意 "));
    for (const auto& row : driver.reportRows()) {
        EXPECT_TRUE(row[1].starts_with(L"注意: ")) << ::testing::PrintToString(row[1]);
    }
    playAndClose(driver, package.folder());
}

TEST(OrganiserWindowTest, TheOrganisersOwnFilesAreReplacedOnlyWhenTheySaySo) {
    OrganiserPackage package;
    const std::wstring out = package.folder() + L"\\作った札";
    OrganiserDriver driver(package.window());
    ASSERT_NE(driver.window(), nullptr);
    driver.type(FolderEditId, out);
    make(driver);
    ASSERT_TRUE(driver.enabled(PlayButtonId)) << said(driver);
    // Their own title picture in place of the one made.
    const std::wstring title = out + L"\\50\\題.bmp";
    package.installation().writeFile(title, TestInstallation::bmp(RGB(200, 30, 30), 40, 30));
    // Taken after the title picture was put in, so both answers are measured against the folder
    // with the organiser's own picture.
    const FolderSnapshot theirs(out);

    // This time the wait inside make() ends at the question, which shows while the make is still
    // unfinished.
    make(driver);
    const std::wstring question = driver.answerMessage(IDNO);
    // The file stands on a line of its own, indented by two spaces, with a bracket straight after
    // its name.
    EXPECT_TRUE(contains(question, L"\n  50\\題.bmp（")) << ::testing::PrintToString(question);
    EXPECT_TRUE(contains(question, L"「はい」を押すと")) << "says what each answer does";
    // The answer lets the make go on to its end, which has to be reached before the folder is
    // compared.
    ASSERT_TRUE(driver.waitUntilDone());
    EXPECT_TRUE(theirs.createdOrChangedIn(FolderSnapshot(out)).empty()) << "No keeps theirs";

    make(driver);
    EXPECT_FALSE(driver.answerMessage(IDYES).empty());
    // Waits for 遊ぶ rather than 作成, because it needs the check after the make to have passed as
    // well.
    ASSERT_TRUE(OrganiserDriver::waitFor([&] { return driver.enabled(PlayButtonId); }))
        << "made all the same, and checked";
    EXPECT_EQ(driver.process().waitForMessageBox(0), nullptr);
    EXPECT_FALSE(theirs.createdOrChangedIn(FolderSnapshot(out)).empty()) << "Yes replaced it";
}

// One wrong input and the message expected for it. Boxes not named in a row keep usable values, so
// the message can be put down to the one mistake.
struct Mistake {
    const char* name;
    int field;  // a box to type into first, or 0
    std::wstring typed;
    // The id of the button pressed after typing; the missing folder is tried with both 作成 and 検査.
    int button;
    std::wstring message;  // what the message box says, or the start of it
};

// GoogleTest finds this overload through the type's namespace and prints a row by its name instead
// of as raw bytes.
void PrintTo(const Mistake& row, std::ostream* out) {
    *out << row.name;
}

class OrganiserMistakeTest : public ::testing::TestWithParam<Mistake> {};

TEST_P(OrganiserMistakeTest, IsAMessageThatSaysWhatToDoAndChangesNothing) {
    const Mistake& row = GetParam();
    OrganiserPackage package;
    const std::wstring out = package.folder() + L"\\作った札";
    OrganiserDriver driver(package.window());
    ASSERT_NE(driver.window(), nullptr);
    // A row about the folder box leaves this out and types its own value below; the others need a
    // folder so that they fail for their own reason.
    if (row.field != FolderEditId) {
        driver.type(FolderEditId, out);
    }
    if (row.field != 0) {
        driver.type(row.field, row.typed);
    }
    driver.press(row.button);
    // Empty when no box showed, which the next check then reports as a failure.
    const std::wstring message = driver.answerMessage();
    EXPECT_TRUE(message.starts_with(row.message)) << ::testing::PrintToString(message);
    EXPECT_TRUE(contains(message, L"ください")) << "says what to do next";
    ASSERT_TRUE(driver.waitUntilDone());
    // The folder was never created by the test, so its mere existence would show that the mistake
    // had left something behind.
    EXPECT_FALSE(exists(out));
}

// Each size row changes one side and leaves the other at its starting value: 20000 by 673 is
// refused as too large, 722 by 8 as too small. The last row passes the checks on the boxes and
// fails in the make itself, so it also shows that a failed make leaves no folder.
INSTANTIATE_TEST_SUITE_P(
    Rows, OrganiserMistakeTest,
    ::testing::Values(
        Mistake{"NoFolderToMakeIn", FolderEditId, L"", MakeButtonId, OrganiserTexts::kNoFolder},
        Mistake{"NoFolderToCheck", FolderEditId, L"", CheckButtonId, OrganiserTexts::kNoFolder},
        Mistake{"NoPoems", PoemsEditId, L"", MakeButtonId, OrganiserTexts::kNoPoems},
        Mistake{"PicturesTooLarge", WidthEditId, L"20000", MakeButtonId,
                L"絵の大きさを直してください。"},
        Mistake{"PicturesTooSmall", HeightEditId, L"8", MakeButtonId,
                L"絵の大きさを直してください。"},
        Mistake{"PoemsNotThere", PoemsEditId, L"C:\\どこにもない\\poems.txt", MakeButtonId,
                L"札を作れませんでした。フォルダーは元のままです。\n\n"}));

}  // namespace
}  // namespace honokaze::testsupport
