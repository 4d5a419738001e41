// The real program on installations broken in every way a user's copy gets broken. Each row
// must end the same way: one message box with only OK whose text names the fault and the file,
// then exit status 1 soon after OK, no process and no window left, and a modest peak of memory
// even where a file claims absurd sizes. A picture the system can read plays instead.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ios>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/Messages.h"
#include "core/data/FileSource.h"
#include "core/data/PathShortener.h"
#include "tests/program/ProgramProcess.h"
#include "tests/reliability/PictureFiles.h"
#include "tests/reliability/ProcessMeter.h"
#include "tests/reliability/ProgramDriver.h"
#include "tests/win32/support/TestInstallation.h"
#include "win32/app/ControlId.h"

namespace honokaze::testsupport {
namespace {

using namespace win32;

constexpr DWORD kExitDeadline = 1000;           // after OK, the program is gone within a second
constexpr std::size_t kPeakLimit = 200u << 20;  // bytes committed at most, whatever a file claims
constexpr DWORD kWindowDeadline = 20000;
constexpr DWORD kSequenceDeadline = 30000;
constexpr DWORD kDeckDeadline = 300000;

// How the broken file is reached: at start-up, by the test sequence, by the test sequence with
// its frame file emptied once the first frame shows, or by a whole game.
enum class Reach { StartUp, TestSequence, EmptiedWhileTheTestPlays, WholeDeck };

// Files the test process keeps open without sharing for the length of a row.
class HeldFiles {
public:
    HeldFiles() = default;
    HeldFiles(const HeldFiles&) = delete;
    HeldFiles& operator=(const HeldFiles&) = delete;
    ~HeldFiles() {
        for (const HANDLE file : files_) {
            CloseHandle(file);
        }
    }

    void holdWithoutSharing(const std::wstring& path) {
        const HANDLE file =
            CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            throw std::runtime_error("cannot hold the frame file");
        }
        files_.push_back(file);
    }

private:
    std::vector<HANDLE> files_;
};

struct BrokenCase {
    const char* name;
    std::function<void(TestInstallation&, HeldFiles&)> breakIt;
    Reach reach;
    std::wstring file;   // under the installation folder
    std::wstring fault;  // the words of the message
};

void PrintTo(const BrokenCase& row, std::ostream* out) {
    *out << row.name;
}

std::wstring testLines(int count) {
    std::wstring lines;
    for (int i = 0; i < count; ++i) {
        lines += L"t" + std::to_wstring(i % 72) + L"\r\n";
    }
    return lines;
}

const std::wstring kTitle = L"\\50\\題.bmp";
const std::wstring kFirstTestPicture = L"\\50\\t0.bmp";
const std::wstring kTestFile = L"\\fuda\\test.fuda";

const std::wstring kMissingFile = L"ファイルが見つかりません。";
const std::wstring kMissingFolder = L"フォルダーが見つかりません。";
const std::wstring kCannotRead = L"ファイルを読み込めません。";
const std::wstring kNotBmp = L"BMP 画像ではありません。";
const std::wstring kTruncated = L"BMP 画像が途中で切れています。";
const std::wstring kBadHeader = L"BMP 画像のヘッダーが壊れています。";
const std::wstring kTooLarge = L"BMP 画像の大きさが大きすぎます。";
const std::wstring kBadRle = L"BMP 画像の圧縮データが壊れています。";

void writeBytes(TestInstallation& install, const std::wstring& relative, const std::string& bytes) {
    install.writeFile(install.folder() + relative, bytes);
}

// "BM" and then nothing but zeros up to the size, without writing them all.
void writeLargeFile(const std::wstring& path, std::uint64_t size) {
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot write a large file");
    }
    DWORD written = 0;
    WriteFile(file, "BM", 2, &written, nullptr);
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
    SetEndOfFile(file);
    CloseHandle(file);
}

std::string truncatedPicture() {
    const std::string whole = TestInstallation::bmp(RGB(10, 20, 30), 16, 12);
    return PictureFiles::cut(whole, whole.size() / 2);
}

const std::vector<BrokenCase>& brokenCases() {
    static const std::vector<BrokenCase> cases = {
        {"PictureFolderMissing",
         [](TestInstallation& i, HeldFiles&) { removeTree(i.pictureFolder()); }, Reach::StartUp,
         kTitle, kMissingFolder},
        {"TitlePictureMissing",
         [](TestInstallation& i, HeldFiles&) { i.remove(i.folder() + kTitle); }, Reach::StartUp,
         kTitle, kMissingFile},
        {"TitlePictureEmpty", [](TestInstallation& i, HeldFiles&) { writeBytes(i, kTitle, ""); },
         Reach::StartUp, kTitle, Messages::kBmpEmpty},
        {"TitlePictureIsAFolder",
         [](TestInstallation& i, HeldFiles&) {
             i.remove(i.folder() + kTitle);
             CreateDirectoryW((i.folder() + kTitle).c_str(), nullptr);
         },
         Reach::StartUp, kTitle, Messages::kNotAFile},
        {"TitlePictureTruncated",
         [](TestInstallation& i, HeldFiles&) { writeBytes(i, kTitle, truncatedPicture()); },
         Reach::StartUp, kTitle, kTruncated},
        {"TitlePictureNotABmp",
         [](TestInstallation& i, HeldFiles&) {
             writeBytes(i, kTitle, "\x89PNG\r\n\x1a\n not a bitmap at all");
         },
         Reach::StartUp, kTitle, kNotBmp},
        {"CardFolderMissing", [](TestInstallation& i, HeldFiles&) { removeTree(i.cardFolder()); },
         Reach::TestSequence, kTestFile, kMissingFolder},
        {"FrameFileMissing",
         [](TestInstallation& i, HeldFiles&) { i.remove(i.folder() + kTestFile); },
         Reach::TestSequence, kTestFile, kMissingFile},
        {"FrameFileEmpty", [](TestInstallation& i, HeldFiles&) { writeBytes(i, kTestFile, ""); },
         Reach::TestSequence, kTestFile, L"コマファイルに行がありません。"},
        {"FrameFileHeldOpenByAnotherProgram",
         [](TestInstallation& i, HeldFiles& held) {
             held.holdWithoutSharing(i.folder() + kTestFile);
         },
         Reach::TestSequence, kTestFile, kCannotRead},
        {"FrameFileNotCodePage932",
         [](TestInstallation& i, HeldFiles&) {
             writeBytes(i, kTestFile, "t0\r\nt1\r\nt\x81\x20\r\n");
         },
         Reach::TestSequence, kTestFile,
         L"コマファイルの 3 行目が Shift-JIS の文字として読めません。"},
        // As Notepad saves a frame file of kana: UTF-8, UTF-8 with its mark, UTF-16 LE.
        {"FrameFileSavedAsUtf8",
         [](TestInstallation& i, HeldFiles&) {
             writeBytes(i, kTestFile, "\xE3\x81\x82\r\n\xE3\x81\x84\r\n\xE3\x81\x86\r\n");
         },
         Reach::TestSequence, kTestFile, Messages::frameFileEncoding(TextEncoding::Utf8)},
        {"FrameFileWithAUtf8Mark",
         [](TestInstallation& i, HeldFiles&) {
             writeBytes(i, kTestFile, "\xEF\xBB\xBF" + TestInstallation::toShiftJis(testLines(72)));
         },
         Reach::TestSequence, kTestFile, Messages::frameFileEncoding(TextEncoding::Utf8WithMark)},
        {"FrameFileSavedAsUtf16",
         [](TestInstallation& i, HeldFiles&) {
             std::string bytes = "\xFF\xFE";
             for (const wchar_t unit : testLines(72)) {
                 bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
             }
             writeBytes(i, kTestFile, bytes);
         },
         Reach::TestSequence, kTestFile, Messages::frameFileEncoding(TextEncoding::Utf16Le)},
        {"FrameFileIsAFolder",
         [](TestInstallation& i, HeldFiles&) {
             i.remove(i.folder() + kTestFile);
             CreateDirectoryW((i.folder() + kTestFile).c_str(), nullptr);
         },
         Reach::TestSequence, kTestFile, Messages::kNotAFile},
        // One line: each tick shows the row it has just written, so the second has none.
        {"FrameFileEmptiedWhileItPlays",
         [](TestInstallation& i, HeldFiles&) { writeBytes(i, kTestFile, "t0\r\n"); },
         Reach::EmptiedWhileTheTestPlays, kTestFile, Messages::frameFileShortened(2)},
        {"FrameFileOverTheRowLimit",
         [](TestInstallation& i, HeldFiles&) {
             writeBytes(i, kTestFile, TestInstallation::toShiftJis(testLines(456)));
         },
         Reach::TestSequence, kTestFile,
         L"コマファイルの行が多すぎます（72 コマの読み上げでは 455 行まで）。"},
        {"NamedPictureMissing",
         [](TestInstallation& i, HeldFiles&) { i.remove(i.folder() + kFirstTestPicture); },
         Reach::TestSequence, kFirstTestPicture, kMissingFile},
        {"NamedPictureIsAFolder",
         [](TestInstallation& i, HeldFiles&) {
             i.remove(i.folder() + kFirstTestPicture);
             CreateDirectoryW((i.folder() + kFirstTestPicture).c_str(), nullptr);
         },
         Reach::TestSequence, kFirstTestPicture, Messages::kNotAFile},
        {"NamedPictureTruncated",
         [](TestInstallation& i, HeldFiles&) {
             writeBytes(i, kFirstTestPicture, truncatedPicture());
         },
         Reach::TestSequence, kFirstTestPicture, kTruncated},
        {"NamedPictureWithACorruptHeader",
         [](TestInstallation& i, HeldFiles&) {
             writeBytes(i, kFirstTestPicture, PictureFiles::badHeaderSize());
         },
         Reach::TestSequence, kFirstTestPicture, kBadHeader},
        {"NamedPictureClaiming40000By40000",
         [](TestInstallation& i, HeldFiles&) {
             writeBytes(i, kFirstTestPicture, PictureFiles::claimingSize(40000, 40000));
         },
         Reach::TestSequence, kFirstTestPicture, kTooLarge},
        {"NamedPictureWithBrokenRleData",
         [](TestInstallation& i, HeldFiles&) {
             writeBytes(i, kFirstTestPicture, PictureFiles::runPastTheRow());
         },
         Reach::TestSequence, kFirstTestPicture, kBadRle},
        // Names Windows keeps for devices: opened like files, they are no pictures (the console
        // would wait for typing).
        {"NamedPictureIsTheConsole",
         [](TestInstallation& i, HeldFiles&) { writeBytes(i, kTestFile, "CON\r\n"); },
         Reach::TestSequence, L"\\50\\CON.bmp", kCannotRead},
        {"NamedPictureLargerThanTheCap",
         [](TestInstallation& i, HeldFiles&) {
             writeLargeFile(i.folder() + kFirstTestPicture, FileSource::kMaxFileBytes + 1);
         },
         Reach::TestSequence, kFirstTestPicture, L"ファイルが大きすぎます。"},
        // One name of 300 characters, more than a file system holds: shown shortened.
        {"NamedPictureWithANameTooLong",
         [](TestInstallation& i, HeldFiles&) {
             writeBytes(i, kTestFile, std::string(300, 'x') + "\r\n");
         },
         Reach::TestSequence, L"\\50\\" + std::wstring(300, L'x') + L".bmp",
         Messages::kNameTooLong},
        {"NamedPictureIsNul",
         [](TestInstallation& i, HeldFiles&) { writeBytes(i, kTestFile, "NUL\r\n"); },
         Reach::TestSequence, L"\\50\\NUL.bmp", kCannotRead},
        {"EndPictureMissing",
         [](TestInstallation& i, HeldFiles&) { i.remove(i.pictureFolder() + L"\\\uFF19.bmp"); },
         Reach::WholeDeck, L"\\50\\\uFF19.bmp", kMissingFile},
    };
    return cases;
}

// Waits until the middle of a control, as the screen shows it, has a colour that matches,
// its window brought in front of any other test's windows: painting and the screen's
// composition take their time. The colour last seen, matching unless the deadline passed.
COLORREF waitForColourOnScreen(HWND window, HWND control,
                               const std::function<bool(COLORREF)>& matches) {
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE);
    COLORREF colour = CLR_INVALID;
    ProgramDriver::waitFor(
        [&] {
            RECT place;
            GetWindowRect(control, &place);
            const HDC screen = GetDC(nullptr);
            colour =
                GetPixel(screen, (place.left + place.right) / 2, (place.top + place.bottom) / 2);
            ReleaseDC(nullptr, screen);
            return matches(colour);
        },
        kSequenceDeadline);
    return colour;
}

// Near a colour, whatever the screen's depth and the resampling made of it.
std::function<bool(COLORREF)> nearColour(int red, int green, int blue) {
    return [=](COLORREF c) {
        return std::abs(GetRValue(c) - red) <= 24 && std::abs(GetGValue(c) - green) <= 24 &&
               std::abs(GetBValue(c) - blue) <= 24;
    };
}

// The box and its OK button lie on the screen, and the box would fit one of 800 × 600 pixels.
void expectWithinAnSvgaScreen(HWND box) {
    RECT place{};
    ASSERT_TRUE(GetWindowRect(box, &place));
    EXPECT_LE(place.right - place.left, 800);
    EXPECT_LE(place.bottom - place.top, 600);
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT ok{};
    ASSERT_TRUE(GetWindowRect(GetDlgItem(box, IDOK), &ok));
    for (const RECT& r : {place, ok}) {
        EXPECT_TRUE(r.left >= screen.left && r.top >= screen.top && r.right <= screen.right &&
                    r.bottom <= screen.bottom)
            << r.left << "," << r.top << " - " << r.right << "," << r.bottom;
    }
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(box, IDOK)));
}

// A test installation with the whole deck and the program copied into it.
class InstalledProgram : public ::testing::Test {
protected:
    void SetUp() override {
        install.writeWholeDeck();
        program = install.folder() + L"\\honokaze.exe";
        ASSERT_TRUE(CopyFileW(ProgramProcess::programUnderTest().c_str(), program.c_str(), FALSE));
    }

    // Speed 1, the fastest: every tick as soon as the system's timer allows.
    static void fastest(ProgramDriver& driver) {
        driver.sliderToFirst();
        ASSERT_TRUE(
            ProgramDriver::waitFor([&] { return driver.text(Text1Id) == L"1"; }, kWindowDeadline));
    }

    // The test sequence at the fastest speed, to its end with no message on the way.
    static void playTestToItsEnd(ProgramDriver& driver) {
        fastest(driver);
        driver.press(cmdTestId);
        ASSERT_TRUE(ProgramDriver::waitFor([&] { return !driver.enabled(cmdShuffleId); },
                                           kSequenceDeadline))
            << "the test starts";
        ASSERT_TRUE(ProgramDriver::waitFor(
            [&] {
                return driver.enabled(cmdShuffleId) ||
                       driver.process().waitForMessageBox(0) != nullptr;
            },
            kSequenceDeadline));
        const HWND box = driver.process().waitForMessageBox(0);
        ASSERT_EQ(box, nullptr) << ::testing::PrintToString(ProgramProcess::messageText(box));
    }

    // A whole game: Shuffle, Start, then Next after each card until the deck has ended.
    static void playWholeDeck(ProgramDriver& driver) {
        fastest(driver);
        driver.press(cmdShuffleId);
        ASSERT_TRUE(
            ProgramDriver::waitFor([&] { return driver.enabled(cmdStartId); }, kWindowDeadline));
        driver.press(cmdStartId);
        for (int card = 1; card <= 100; ++card) {
            ASSERT_TRUE(ProgramDriver::waitFor([&] { return driver.enabled(cmdNextId); },
                                               kSequenceDeadline))
                << "card " << card << " ends";
            const std::wstring remaining = std::to_wstring(100 - card);
            driver.press(cmdNextId);
            ASSERT_TRUE(ProgramDriver::waitFor([&] { return driver.text(Text2Id) == remaining; },
                                               kSequenceDeadline));
        }
    }

    // The test at 2 s a frame; once its first frame (TestInstallation's t0) shows, the frame
    // file is emptied.
    void emptyOnceTheFirstFrameShows(ProgramDriver& driver) {
        driver.type(Text1Id, L"2000");
        driver.press(cmdTestId);
        const auto firstFrame = nearColour(0, 200, 50);
        ASSERT_TRUE(firstFrame(
            waitForColourOnScreen(driver.mainWindow(), driver.control(Image1Id), firstFrame)))
            << "the first frame shows";
        writeBytes(install, kTestFile, "");
    }

    TestInstallation install;
    std::wstring program;
};

class BrokenInstallationTest : public InstalledProgram,
                               public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenInstallationTest, NamesTheFaultAndTheFileAndEnds) {
    const BrokenCase& row = GetParam();
    HeldFiles held;
    row.breakIt(install, held);
    ProgramDriver driver(program);

    if (row.reach != Reach::StartUp) {
        ASSERT_NE(driver.mainWindow(), nullptr) << "the program starts";
    }
    if (row.reach == Reach::TestSequence) {
        fastest(driver);
        driver.press(cmdTestId);
    } else if (row.reach == Reach::EmptiedWhileTheTestPlays) {
        emptyOnceTheFirstFrameShows(driver);
        if (HasFatalFailure()) {
            return;
        }
    } else if (row.reach == Reach::WholeDeck) {
        playWholeDeck(driver);
        if (HasFatalFailure()) {
            return;
        }
    }

    const HWND box = driver.process().waitForMessageBox(
        row.reach == Reach::WholeDeck ? kDeckDeadline : kSequenceDeadline);
    ASSERT_NE(box, nullptr) << "a failure message";
    if (row.reach == Reach::StartUp) {
        EXPECT_EQ(driver.process().waitForMainWindow(0), nullptr) << "the main window never shows";
    }
    const std::wstring message = ProgramProcess::messageText(box);
    EXPECT_NE(message.find(row.fault), std::wstring::npos) << ::testing::PrintToString(message);
    EXPECT_NE(message.find(PathShortener::shorten(install.folder() + row.file)), std::wstring::npos)
        << ::testing::PrintToString(message);
    EXPECT_NE(GetDlgItem(box, IDOK), nullptr);
    expectWithinAnSvgaScreen(box);
    for (const int other : {IDCANCEL, IDYES, IDNO, IDRETRY, IDABORT, IDIGNORE}) {
        EXPECT_EQ(GetDlgItem(box, other), nullptr) << "a button other than OK: " << other;
    }

    const ProcessMeter::Memory memory = driver.meter().memory();
    std::printf("[ memory   ] %s: peak %.1f MB committed\n", row.name,
                ProcessMeter::megabytes(memory.peakPagefile));
    EXPECT_LT(memory.peakPagefile, kPeakLimit);

    ASSERT_EQ(ProcessMeter::processesRunningFrom(install.folder()),
              std::vector<DWORD>{driver.process().id()})
        << "the program is seen running from its folder";

    const ULONGLONG pressed = GetTickCount64();
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    const DWORD status = driver.process().waitForExit(kExitDeadline);
    std::printf("[ exit     ] %s: status %lu, %llu ms after OK\n", row.name, status,
                GetTickCount64() - pressed);
    EXPECT_EQ(status, 1u) << "ended with status 1 within " << kExitDeadline << " ms of OK";
    EXPECT_FALSE(driver.process().anyVisibleWindow());
    EXPECT_EQ(ProcessMeter::processesRunningFrom(install.folder()), std::vector<DWORD>{})
        << "nothing left running";
}

INSTANTIATE_TEST_SUITE_P(Rows, BrokenInstallationTest, ::testing::ValuesIn(brokenCases()),
                         [](const ::testing::TestParamInfo<BrokenCase>& row) {
                             return row.param.name;
                         });

// Lines that are not Shift-JIS, or hold a NUL, past the 72 the test shows: never shown, they
// never stop it.
TEST_F(InstalledProgram, BadLinesNeverShownLeaveTheTestPlaying) {
    writeBytes(
        install, kTestFile,
        TestInstallation::toShiftJis(testLines(72)) + "t\x82\r\n" + std::string("A\0B\r\n", 5));
    ProgramDriver driver(program);
    ASSERT_NE(driver.mainWindow(), nullptr);
    playTestToItsEnd(driver);
    ASSERT_FALSE(HasFatalFailure());

    PostMessageW(driver.mainWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(driver.process().waitForExit(), 0u);
}

// Sound pictures in forms the program's own installations never use: they play to the end.
struct UnusualPicture {
    const char* name;
    std::string (*bytes)(COLORREF colour, int width, int height);
};

void PrintTo(const UnusualPicture& picture, std::ostream* out) {
    *out << picture.name;
}

class UnusualPictureTest : public InstalledProgram,
                           public ::testing::WithParamInterface<UnusualPicture> {};

TEST_P(UnusualPictureTest, PlaysTheTestSequenceToItsEnd) {
    for (int i = 0; i < 72; ++i) {
        // 38 pixels leave rows of 8 bits two pixels of padding.
        install.writeFile(install.pictureFolder() + L"\\t" + std::to_wstring(i) + L".bmp",
                          GetParam().bytes(RGB(255, 0, 0), 38, 30));
    }
    ProgramDriver driver(program);
    ASSERT_NE(driver.mainWindow(), nullptr);
    playTestToItsEnd(driver);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(driver.enabled(cmdShuffleId)) << "the test has ended";
    // The last frame stays: red where the title picture was pale.
    const auto red = nearColour(255, 0, 0);
    const COLORREF shown =
        waitForColourOnScreen(driver.mainWindow(), driver.control(Image1Id), red);
    EXPECT_TRUE(red(shown)) << "shown: " << std::hex << shown;

    PostMessageW(driver.mainWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(driver.process().waitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, UnusualPictureTest,
    ::testing::Values(UnusualPicture{"Bitfields565", PictureFiles::bitfields565},
                      UnusualPicture{"Rle4", PictureFiles::rle4},
                      UnusualPicture{"Rle8IntoThePadding", PictureFiles::rle8IntoThePadding},
                      UnusualPicture{"TwentyFourBit", PictureFiles::rgb24},
                      UnusualPicture{"ThirtyTwoBitWithAlpha", PictureFiles::argb32}),
    [](const ::testing::TestParamInfo<UnusualPicture>& row) { return row.param.name; });

}  // namespace
}  // namespace honokaze::testsupport
