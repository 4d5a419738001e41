/*
 * Breaks small installations one fault at a time and compares everything InstallationChecker
 * reports with the expected list. Each test writes an installation, spoils it, and calls check,
 * which builds the host's file access and returns a CheckReport. briefs and kindName flatten the
 * problems of that report into short strings, so that a table can hold them, while other tests
 * read the fields directly. The last two tests run the checker on full installations: the demo,
 * and those InstallationCommand writes. Expected counts rest on the frame totals of the cards,
 * mostly 70, 72 or 74.
 */
#include "tools/check_installation/InstallationChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/app/GameController.h"
#include "core/app/Messages.h"
#include "core/playback/CardTable.h"
#include "native/NativePath.h"
#include "tests/tools/check_installation/CheckerAccess.h"
#include "tests/tools/check_installation/SmallInstallation.h"
#include "tools/make_installation/FreeTypeGlyphSource.h"
#include "tools/make_installation/InstallationCommand.h"

namespace honokaze {
namespace {

namespace fs = std::filesystem;
using testsupport::CheckerAccess;
using testsupport::SmallInstallation;

// Each frame file of a small installation goes round あ, い, う, so a fault in あ is first named at
// fuda/001.fuda:1 and one in い at fuda/001.fuda:2.
const std::string kA = "50/\u3042.bmp";      // あ, RLE8, named first in every file
const std::string kI = "50/\u3044.bmp";      // い, plain, named second
const std::string kTitle = "50/\u984C.bmp";  // 題
const std::string kEnd = "50/\uFF19.bmp";    // ９

// Builds fresh access on each call, so nothing is carried from one check to the next. The folder
// has to be spoiled beforehand.
CheckReport check(const fs::path& folder) {
    const CheckerAccess access;
    return InstallationChecker(access.access(), *NativePath::wide(folder.string())).check();
}

// Turns a problem into one word for the tables. Two kinds are split further: an unreadable file by
// its file fault, a frame file in the wrong encoding by the encoding's name.
std::string kindName(const Problem& problem) {
    switch (problem.kind) {
        case ProblemKind::FolderMissing:
            return "FolderMissing";
        case ProblemKind::NotAFolder:
            return "NotAFolder";
        case ProblemKind::ProgramMissing:
            return "ProgramMissing";
        case ProblemKind::FileMissing:
            return "FileMissing";
        case ProblemKind::NotAFile:
            return "NotAFile";
        case ProblemKind::FileUnreadable:
            // FileTooLarge is about the size of the file on disk. It is kept apart from TooLarge
            // below, which a picture gets for the dimensions in its header.
            return problem.fileFault == FileFault::TooLarge ? "FileTooLarge" : "FileUnreadable";
        case ProblemKind::FrameFileEncoding:
            return "Encoding" + NativePath::utf8(Messages::encodingName(problem.encoding));
        case ProblemKind::FrameLineInvalid:
            return "FrameLineInvalid";
        case ProblemKind::FrameFileEmpty:
            return "FrameFileEmpty";
        case ProblemKind::TooManyLines:
            return "TooManyLines";
        case ProblemKind::FewerLines:
            return "FewerLines";
        case ProblemKind::MoreLines:
            return "MoreLines";
        case ProblemKind::PictureRefused:
            return "PictureRefused";
        case ProblemKind::PictureUnusable:
            // Leaves the switch, because an unusable picture is described by its bmpFault. The
            // other kinds have returned by now, so bmpFault is read for this kind alone.
            break;
    }
    switch (problem.bmpFault) {
        case BmpFault::Empty:
            return "Empty";
        case BmpFault::NotBmp:
            return "NotBmp";
        case BmpFault::Truncated:
            return "Truncated";
        case BmpFault::BadHeader:
            return "BadHeader";
        case BmpFault::TooLarge:
            return "TooLarge";
        case BmpFault::BadCompressedData:
            return "BadCompressedData";
        case BmpFault::Unsupported:
            break;
    }
    return "Unsupported";
}

// The checker names files with backslashes, as in fuda\\001.fuda. Replacing bytes after the
// conversion is sound because in UTF-8 no byte of a longer character equals a backslash.
std::string slashed(const std::wstring& path) {
    std::string text = NativePath::utf8(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// "Kind file[:line][ named file:line]", the problems as a table can spell them.
std::vector<std::string> briefs(const CheckReport& report) {
    // A missing い becomes \"FileMissing 50/い.bmp named fuda/001.fuda:2\". The order of the report
    // is kept, so comparing the lists also checks the order.
    std::vector<std::string> lines;
    for (const Problem& problem : report.problems) {
        std::string text = kindName(problem) + " " + slashed(problem.file);
        // Zero means the problem concerns the whole file, and then no line is written.
        if (problem.line > 0) {
            text += ":" + std::to_string(problem.line);
        }
        // Empty for the title and end pictures and for problems of the frame files themselves, as
        // no frame line names those.
        if (!problem.namedIn.empty()) {
            text +=
                " named " + slashed(problem.namedIn) + ":" + std::to_string(problem.namedAtLine);
        }
        lines.push_back(text);
    }
    return lines;
}

// Writes the lowest byte first, as BMP headers store numbers: 40000 is 0x9C40 and becomes 40 9C 00
// 00. The four bytes must already exist, since the string is not grown.
void putU32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t index = 0; index < 4; ++index) {
        bytes[at + index] = static_cast<char>((value >> (8 * index)) & 0xFF);
    }
}

// The inverse of putU32. The cast to unsigned char matters: where char is signed, a byte such as
// 0xFF would otherwise widen to 0xFFFFFFFF and flood the higher bytes.
std::uint32_t getU32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < 4; ++index) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + index]))
                 << (8 * index);
    }
    return value;
}

// Writes over bytes of a picture, keeping the rest.
void spoilPicture(const SmallInstallation& installation, const std::string& picture,
                  const std::function<void(std::string&)>& spoil) {
    // The file is read whole, changed in memory and written back, so the callback may change
    // single bytes or the length.
    std::string bytes = installation.read(picture);
    spoil(bytes);
    installation.write(picture, bytes);
}

// Keeps the first size bytes. The headers still announce the full picture, which is what makes the
// checker call it truncated. A size beyond the end would leave the file as it was.
void truncate(const SmallInstallation& installation, const std::string& picture, std::size_t size) {
    installation.write(picture, installation.read(picture).substr(0, size));
}

// One row of the fault table: how to break a sound installation, and the complete report that must
// follow.
struct FaultCase {
    const char* name;
    std::function<void(const SmallInstallation&)> spoil;
    // In report order and complete: a problem too many fails the case just as a missing one does.
    std::vector<std::string> expected;
    bool usable;  // only notes: a game and the test still run
};

// Since the whole list is compared, the table also shows what must stay silent: a missing picture
// folder is one problem, not one more for each picture in it.
TEST(InstallationCheckerTest, FindsAndNamesEveryFault) {
    const std::vector<FaultCase> cases = {
        {"PictureFolderMissing", [](auto& i) { i.remove("50"); }, {"FolderMissing 50"}, false},
        {"ProgramMissing",
         [](auto& i) { i.remove("honokaze.exe"); },
         {"ProgramMissing honokaze.exe"},
         false},
        {"TitleMissing", [](auto& i) { i.remove(kTitle); }, {"FileMissing " + kTitle}, false},
        {"TitleEmpty", [](auto& i) { i.write(kTitle, ""); }, {"Empty " + kTitle}, false},
        {"TitleTruncated",
         [](auto& i) { truncate(i, kTitle, 40); },
         {"Truncated " + kTitle},
         false},
        {"TitleNotBmp",
         [](auto& i) { i.write(kTitle, "\x89PNG\r\n\x1A\n not a bitmap"); },
         {"NotBmp " + kTitle},
         false},
        {"CardFolderMissing", [](auto& i) { i.remove("fuda"); }, {"FolderMissing fuda"}, false},
        {"CardFolderIsAFile",
         [](auto& i) {
             // The folder must be gone before a file can take its name.
             i.remove("fuda");
             i.write("fuda", "a file");
         },
         {"NotAFolder fuda"},
         false},
        {"FrameFileMissing",
         [](auto& i) { i.remove("fuda/007.fuda"); },
         {"FileMissing fuda/007.fuda"},
         false},
        {"FrameFileEmpty",
         [](auto& i) { i.write("fuda/test.fuda", ""); },
         {"FrameFileEmpty fuda/test.fuda"},
         false},
        {"FrameLineNotShiftJis",
         [](auto& i) {
             std::vector<std::string> lines = SmallInstallation::cycle(70);
             lines[4] = "\x82";  // a lead byte without its trail byte
             i.write("fuda/007.fuda", SmallInstallation::frameFile(lines));
         },
         {"FrameLineInvalid fuda/007.fuda:5"},
         false},
        {"FrameLineWithNul",
         [](auto& i) {
             std::vector<std::string> lines = SmallInstallation::cycle(70);
             // The length 5 keeps the NUL between あ and い. Without it the literal would end at the
             // NUL and leave a valid line. Index 69 is the last line card 7 shows, so the check
             // has to reach that far.
             lines[69] = std::string("\x82\xA0\0\x82\xA2", 5);
             i.write("fuda/007.fuda", SmallInstallation::frameFile(lines));
         },
         {"FrameLineInvalid fuda/007.fuda:70"},
         false},
        // Past the 70 frames the card shows: never shown, never a fault.
        {"BadLinesNeverShown",
         [](auto& i) {
             std::vector<std::string> lines = SmallInstallation::cycle(70);
             lines.push_back(std::string("\x82\xA0\0\x82\xA2", 5));
             lines.push_back("\x82");
             i.write("fuda/007.fuda", SmallInstallation::frameFile(lines));
         },
         {"MoreLines fuda/007.fuda"},
         true},
        // Card 4 shows 74 frames: 32768 / 74 = 442 lines at most.
        {"FrameFileLongerThanTheRowLimit",
         [](auto& i) {
             // One line over the limit: 443 * 74 is 32782, past 32768, while 442 * 74 is 32708.
             i.write("fuda/004.fuda", SmallInstallation::frameFile(SmallInstallation::cycle(443)));
         },
         {"TooManyLines fuda/004.fuda"},
         false},
        {"NamedPictureMissing",
         [](auto& i) { i.remove(kI); },
         {"FileMissing " + kI + " named fuda/001.fuda:2"},
         false},
        {"NamedPictureTruncated",
         [](auto& i) { truncate(i, kI, 1100); },
         {"Truncated " + kI + " named fuda/001.fuda:2"},
         false},
        {"NamedPictureWithACorruptHeader",
         [](auto& i) { spoilPicture(i, kI, [](std::string& bytes) { bytes[26] = 7; }); },
         {"BadHeader " + kI + " named fuda/001.fuda:2"},
         false},
        {"NamedPictureOfAbsurdSize",
         [](auto& i) {
             spoilPicture(i, kI, [](std::string& bytes) {
                 // Width and height stand at offsets 18 and 22 of a BMP file. 40000 by 40000 is
                 // 1.6 billion pixels, which has to be refused from the header alone, as the file
                 // holds far fewer bytes.
                 putU32(bytes, 18, 40000);
                 putU32(bytes, 22, 40000);
             });
         },
         {"TooLarge " + kI + " named fuda/001.fuda:2"},
         false},
        {"NamedPictureWithBrokenRle",
         [](auto& i) {
             spoilPicture(i, kA, [](std::string& bytes) {
                 // The number at offset 10 says where the pixel data starts, so this hits the
                 // first byte of the RLE8 stream, the length of its first run: 255 pixels.
                 bytes[getU32(bytes, 10)] = static_cast<char>(0xFF);  // a run past the row
             });
         },
         {"BadCompressedData " + kA + " named fuda/001.fuda:1"},
         false},
        {"NamedPictureIsAFolder",
         [](auto& i) {
             i.remove(kI);
             fs::create_directory(i.path(kI));
         },
         {"NotAFile " + kI + " named fuda/001.fuda:2"},
         false},
        {"FrameFileInUtf16WithoutItsMark",
         [](auto& i) {
             std::string bytes;
             for (int line = 0; line < 70; ++line) {
                 // Each character takes two bytes with the high one first, and the length 6 keeps
                 // the NULs. No byte order mark is written, so the encoding has to be recognised
                 // from the content.
                 bytes += std::string("\x30\x42\0\r\0\n", 6);  // あ CR LF, big-endian
             }
             i.write("fuda/007.fuda", bytes);
         },
         {"EncodingUTF-16 BE fuda/007.fuda"},
         false},
        // ﾃｽ in code page 932 (C3 BD) is also UTF-8 for ý: it stays code page 932.
        {"FrameFileInCodePage932ThatIsAlsoUtf8",
         [](auto& i) {
             i.write("fuda/007.fuda",
                     SmallInstallation::frameFile(std::vector<std::string>(70, "\xC3\xBD")));
         },
         {"FileMissing 50/\uFF83\uFF7D.bmp named fuda/007.fuda:1"},
         false},
        {"EndPictureMissing", [](auto& i) { i.remove(kEnd); }, {"FileMissing " + kEnd}, false},
        // Card 1 shows 72 frames.
        {"FewerLinesThanFrames",
         [](auto& i) {
             i.write("fuda/001.fuda", SmallInstallation::frameFile(SmallInstallation::cycle(30)));
         },
         {"FewerLines fuda/001.fuda"},
         true},
        {"MoreLinesThanFrames",
         [](auto& i) {
             i.write("fuda/001.fuda", SmallInstallation::frameFile(SmallInstallation::cycle(80)));
         },
         {"MoreLines fuda/001.fuda"},
         true},
        {"PictureNamedOnlyPastTheFramesShown",
         [](auto& i) {
             std::vector<std::string> lines = SmallInstallation::cycle(72);
             lines.push_back("\x82\xA6");  // え, of which there is no picture
             i.write("fuda/001.fuda", SmallInstallation::frameFile(lines));
         },
         {"MoreLines fuda/001.fuda"},
         true},
    };
    for (const FaultCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Each case starts from a sound installation under its own name, so the faults cannot mix.
        const SmallInstallation installation(testCase.name);
        testCase.spoil(installation);
        const CheckReport report = check(installation.folder());
        EXPECT_EQ(briefs(report), testCase.expected);
        // Separate from the list above: it checks that notes alone pass and that any error does
        // not.
        EXPECT_EQ(report.passed(), testCase.usable);
    }
}

TEST(InstallationCheckerTest, ASoundInstallationPassesWithEveryFileLookedAt) {
    const SmallInstallation installation("sound");
    const CheckReport report = check(installation.folder());
    EXPECT_EQ(briefs(report), std::vector<std::string>{});
    EXPECT_TRUE(report.passed());
    // One file for each card, plus fuda/test.fuda.
    EXPECT_EQ(report.frameFilesChecked, 101);
    EXPECT_EQ(report.picturesChecked, 5);  // あ い う, the title and the end picture
}

TEST(InstallationCheckerTest, ABrokenPictureIsCheckedOnceAndNamedByItsFirstShownLine) {
    const SmallInstallation installation("once");
    installation.remove(kI);
    const CheckReport report = check(installation.folder());
    ASSERT_EQ(report.problems.size(), 1u);
    // い is line 2, 5, 8, ... of every file, as far as the file's frames go.
    int shownLines = 0;
    for (int card = CardTable::kFirstCard; card <= CardTable::kLastCard; ++card) {
        shownLines += (CardTable::lookup(card)->frameTotal + 1) / 3;
    }
    // The test sequence has its own frame total, as it is not in the card table.
    shownLines += (GameController::kTestFrameTotal + 1) / 3;
    const Problem& problem = report.problems.front();
    EXPECT_EQ(problem.namedIn, L"fuda\\001.fuda");
    EXPECT_EQ(problem.namedAtLine, 2);
    // One less than the sum, because the first place is already given by namedIn and namedAtLine.
    EXPECT_EQ(problem.otherNames, shownLines - 1);
    // The missing picture is counted as checked, so the number is that of a sound installation.
    EXPECT_EQ(report.picturesChecked, 5);
}

// The limit is 32768 divided by the frame total, rounded down: 468 for 70 frames, 455 for 72 and
// 442 for 74. The first two cases stand on either side of it, since 469 * 70 is 32830 and 468 * 70
// is 32760.
TEST(InstallationCheckerTest, LineCountsAreMeasuredAgainstTheFrameTotalOfTheirSequence) {
    struct Case {
        const char* file;
        int lines;
        ProblemKind kind;
        int frameTotal;
        // Filled in for notes as well as errors, so each case can check it.
        int maxLines;
    };
    for (const Case& testCase : {
             Case{"fuda/002.fuda", 469, ProblemKind::TooManyLines, 70, 468},
             Case{"fuda/002.fuda", 468, ProblemKind::MoreLines, 70, 468},
             Case{"fuda/test.fuda", 456, ProblemKind::TooManyLines, 72, 455},
             Case{"fuda/test.fuda", 1, ProblemKind::FewerLines, 72, 455},
             Case{"fuda/021.fuda", 73, ProblemKind::FewerLines, 74, 442},
         }) {
        SCOPED_TRACE(std::string(testCase.file) + " " + std::to_string(testCase.lines));
        const SmallInstallation installation("counts");
        installation.write(testCase.file,
                           SmallInstallation::frameFile(SmallInstallation::cycle(testCase.lines)));
        const CheckReport report = check(installation.folder());
        ASSERT_EQ(report.problems.size(), 1u);
        const Problem& problem = report.problems.front();
        EXPECT_EQ(problem.kind, testCase.kind);
        EXPECT_EQ(problem.lines, testCase.lines);
        EXPECT_EQ(problem.frameTotal, testCase.frameTotal);
        EXPECT_EQ(problem.maxLines, testCase.maxLines);
    }
}

TEST(InstallationCheckerTest, AMissingInstallationFolderIsNamedAsGiven) {
    const fs::path folder = fs::temp_directory_path() / "honokaze_check_nowhere";
    // Clears what may be left under this name, so the folder is sure to be missing; removing
    // nothing is no error.
    fs::remove_all(folder);
    const CheckReport report = check(folder);
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems.front().kind, ProblemKind::FolderMissing);
    // The installation folder is named in full, unlike the files in it, which are named relative
    // to it. The check ends there, with no frame file counted.
    EXPECT_EQ(report.problems.front().file, *NativePath::wide(folder.string()));
    EXPECT_EQ(report.frameFilesChecked, 0);
}

TEST(InstallationCheckerTest, TheDemoInstallationPassesButForTheProgramThePackageAdds) {
    const CheckReport report = check(HONOKAZE_DEMO_FOLDER);
    // The missing program does not stop the check: the frame files and pictures are still gone
    // through, as the counts below show.
    EXPECT_EQ(briefs(report), std::vector<std::string>{"ProgramMissing honokaze.exe"});
    EXPECT_EQ(report.frameFilesChecked, 101);
    // Every picture of the demo is shown by some frame, the title and end pictures included.
    const auto pictures = std::distance(
        fs::directory_iterator(fs::path(HONOKAZE_DEMO_FOLDER) / "50"), fs::directory_iterator());
    // Each picture is counted once, however many lines name it, so equal numbers mean no file in
    // the folder goes unused.
    EXPECT_EQ(report.picturesChecked, pictures);
}

TEST(InstallationCheckerTest, InstallationsTheMakerWritesFromThePackagePass) {
    // The package: the program, and the maker in its tools folder.
    // In the build tree: other builds on the machine run the same test at the same time.
    const fs::path scratch = fs::path(HONOKAZE_DEMO_FOLDER).parent_path() / "check_scratch";
    const fs::path package = scratch / "package";
    // A failed assertion leaves the test before the clean-up at its end, so an earlier run may
    // have left files here.
    fs::remove_all(package);
    fs::create_directories(package / "tools");
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the maker runs.
    std::ofstream(package / "honokaze.exe", std::ios::binary) << "a stand-in for the program";
    for (const std::string tempo : {"even", "current", "classic"}) {
        SCOPED_TRACE(tempo);
        const fs::path out = scratch / ("made_" + tempo);
        fs::remove_all(out);
        std::vector<std::wstring> args;
        for (const std::string& arg :
             {std::string("--poems"), std::string(HONOKAZE_POEMS_FILE), std::string("--out"),
              out.string(), std::string("--width=48"), std::string("--height=45"),
              std::string("--tempo"), tempo}) {
            args.push_back(*NativePath::wide(arg));
        }
        // The last argument is the folder the maker runs from. The program lies one level above
        // it, and the empty report below shows that it ended up in the new installation: otherwise
        // ProgramMissing would be listed.
        const CommandResult made = InstallationCommand::run(
            args, FreeTypeGlyphSource::choice(HONOKAZE_FONT_FILE), (package / "tools").string());
        // Stops before the check when nothing usable was made, and shows the maker's first error
        // line if there is one.
        ASSERT_EQ(made.status, 0) << (made.err.empty() ? "" : NativePath::utf8(made.err.front()));
        const CheckReport report = check(out);
        EXPECT_EQ(briefs(report), std::vector<std::string>{});
        EXPECT_EQ(report.frameFilesChecked, 101);
        fs::remove_all(out);
    }
    fs::remove_all(scratch);
}

}  // namespace
}  // namespace honokaze
