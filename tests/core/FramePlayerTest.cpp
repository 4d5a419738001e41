/*
 * Plays frame files one tick at a time and checks the pictures shown, the game state and the
 * errors. Each tick reads the file again, appends its lines as rows to state.frameList and shows
 * the picture named by the row for the current frame. So short files repeat, long ones are cut,
 * and a file changed during play only affects rows written later. state.frameNo and state.listFill
 * carry the position from one tick to the next, which is why a test that plays several files
 * assigns a fresh GameState between them.
 */
#include "core/playback/FramePlayer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/app/Messages.h"
#include "core/data/AppError.h"
#include "native/IconvCp932Decoder.h"
#include "tests/core/Fakes.h"
#include "tests/support/FakeView.h"

namespace honokaze {
namespace {

using fakes::FakeFileSource;
using testsupport::FakeView;

// A frame file of `lines` lines named p0, p1, ..., CR LF after each.
std::string frameFile(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += "p" + std::to_string(i) + "\r\n";
    }
    return text;
}

class FramePlayerTest : public ::testing::Test {
protected:
    static constexpr const wchar_t* kFile = L"C:\\k\\fuda\\001.fuda";

    FramePlayerTest() {
        // A sequence is set up as already running, so that the checks for Phase::Ready and a
        // stopped timer can only pass if the last tick does both.
        state.phase = Phase::Reading;
        view.timerOn = true;
    }

    std::wstring picture(int line) const {
        return paths.framePicture(L"p" + std::to_wstring(line));
    }

    // Plays ticks until the sequence ends; returns how many ticks it took.
    int playToEnd(int frameTotal) {
        // One tick more than the total is tried, so a sequence that ends late returns frameTotal +
        // 1, and -1 means that it did not end at all.
        for (int tick = 1; tick <= frameTotal + 1; ++tick) {
            if (player.playFrameTick(kFile, frameTotal)) {
                return tick;
            }
        }
        return -1;
    }

    FakeFileSource files;
    IconvCp932Decoder decoder;
    FakeView view;
    PathRules paths{L"C:\\k"};
    FrameFileReader reader{files, decoder};
    // The player works on this very object, so assigning GameState{} to it restarts play without
    // building a new player.
    GameState state;
    FramePlayer player{state, view, reader, paths};
};

TEST_F(FramePlayerTest, AFileOfExactlyTheTotalShowsEachLineOnceInOrder) {
    files.files[kFile] = frameFile(70);
    EXPECT_EQ(playToEnd(70), 70);
    ASSERT_EQ(view.pictures.size(), 70u);
    for (int i = 0; i < 70; ++i) {
        EXPECT_EQ(view.pictures[static_cast<std::size_t>(i)], picture(i));
    }
    EXPECT_EQ(files.reads.size(), 70u) << "every tick reads the file again";
}

TEST_F(FramePlayerTest, TheLastTickEndsTheSequenceAndItsFrameStays) {
    files.files[kFile] = frameFile(72);
    // Ticks 1 to 71 leave the sequence running; each adds the 72 lines of the file, so listFill is
    // 144 after the second.
    for (int tick = 1; tick < 72; ++tick) {
        ASSERT_FALSE(player.playFrameTick(kFile, 72));
        EXPECT_EQ(state.frameNo, tick);
        EXPECT_EQ(state.listFill, tick * 72);
        EXPECT_EQ(state.frameList.currentRow(), 0);
    }
    EXPECT_TRUE(player.playFrameTick(kFile, 72));
    EXPECT_EQ(state.frameNo, 0);
    // Only the counters go back to 0. The rows stay in the list, 72 * 72 = 5184 of them.
    EXPECT_EQ(state.listFill, 0);
    EXPECT_EQ(state.phase, Phase::Ready);
    EXPECT_FALSE(view.timerOn);
    EXPECT_EQ(view.lastPicture(), picture(71));
    EXPECT_EQ(state.frameList.size(), 72 * 72) << "the list holds one copy of the file per tick";
    // frameLine holds the last line of the latest read, which is the shown line here only because
    // the file has as many lines as the sequence has frames.
    EXPECT_EQ(state.frameLine, L"p71");
}

TEST_F(FramePlayerTest, ShorterFilesRepeatFromTheFirstLineAndLongerOnesAreCut) {
    struct Case {
        int lines;
        int frameTotal;
    };
    for (const Case& c : {Case{1, 70}, Case{30, 70}, Case{100, 74}}) {
        SCOPED_TRACE(c.lines);
        view.pictures.clear();
        // The finished run leaves its rows in the list, so the row count below needs a fresh
        // state.
        state = GameState{};
        files.files[kFile] = frameFile(c.lines);
        EXPECT_EQ(playToEnd(c.frameTotal), c.frameTotal);
        ASSERT_EQ(view.pictures.size(), static_cast<std::size_t>(c.frameTotal));
        for (int k = 0; k < c.frameTotal; ++k) {
            EXPECT_EQ(view.pictures[static_cast<std::size_t>(k)], picture(k % c.lines)) << k;
        }
        EXPECT_EQ(state.frameList.size(), c.frameTotal * c.lines);
    }
}

TEST_F(FramePlayerTest, AnEmptyFileFailsOnTheFirstTickNamingTheFile) {
    files.files[kFile] = "";
    // A try block instead of EXPECT_THROW, because the file and the fault inside the error are
    // checked as well.
    try {
        player.playFrameTick(kFile, 70);
        FAIL() << "an empty frame file must fail";
    } catch (const AppError& e) {
        EXPECT_EQ(e.file(), kFile);
        EXPECT_EQ(e.fault(), Messages::kEmptyFrameFile);
    }
    EXPECT_TRUE(view.pictures.empty());
}

TEST_F(FramePlayerTest, AFileSavedInAUnicodeFormFailsOnTheFirstTickSayingWhich) {
    // あ い: as Notepad saves UTF-8, with and without its mark, and UTF-16 with its mark.
    const std::string utf8 = "\xE3\x81\x82\r\n\xE3\x81\x84\r\n";
    // The length is given because the text contains NULs: 2 bytes for the mark and 6 for each of
    // the two lines make 14.
    const std::string utf16 = std::string("\xFF\xFE\x42\x30\r\0\n\0\x44\x30\r\0\n\0", 14);
    for (const auto& [bytes, encoding] :
         {std::pair{utf8, TextEncoding::Utf8},
          std::pair{"\xEF\xBB\xBF" + utf8, TextEncoding::Utf8WithMark},
          std::pair{utf16, TextEncoding::Utf16Le}}) {
        state = GameState{};
        files.files[kFile] = bytes;
        try {
            player.playFrameTick(kFile, 70);
            FAIL() << "a frame file that is not code page 932 must fail";
        } catch (const AppError& e) {
            EXPECT_EQ(e.file(), kFile);
            EXPECT_EQ(e.fault(), Messages::frameFileEncoding(encoding));
        }
    }
    EXPECT_TRUE(view.pictures.empty());
    EXPECT_NE(Messages::frameFileEncoding(TextEncoding::Utf8).find(L"「ANSI」"), std::wstring::npos)
        << "says how to save it again";
}

TEST_F(FramePlayerTest, AMissingFileFailsNamingIt) {
    // The error comes from FakeFileSource, and the player has to let it through.
    EXPECT_THROW(player.playFrameTick(kFile, 70), AppError);
}

TEST_F(FramePlayerTest, TheRowLimitAllowsExactlyWhatFitsIntoSixteenBits) {
    // Rows are numbered from 0 and the last one allowed is 32767. 442 lines in 74 ticks make 32708
    // rows, which fits.
    files.files[kFile] = frameFile(442);
    EXPECT_EQ(playToEnd(74), 74);
    EXPECT_EQ(state.frameList.size(), 442 * 74);

    state = GameState{};
    view.pictures.clear();
    files.files[kFile] = frameFile(443);
    // 443 lines make 32339 rows in 73 ticks, so these still play. The next copy would bring the
    // list to 32782 rows.
    for (int tick = 1; tick < 74; ++tick) {
        ASSERT_FALSE(player.playFrameTick(kFile, 74)) << tick;
    }
    try {
        player.playFrameTick(kFile, 74);
        FAIL() << "the 74th tick would write row 32768";
    } catch (const AppError& e) {
        EXPECT_EQ(e.file(), kFile);
        EXPECT_NE(e.fault().find(L"442"), std::wstring::npos) << "the message gives the limit";
    }
    EXPECT_EQ(view.pictures.size(), 73u) << "no picture is shown by the failing tick";
    // 468 * 70 = 32760 fits into 32768 rows and 469 * 70 = 32830 does not. For 72 frames, 455 * 72
    // is again 32760.
    EXPECT_EQ(FramePlayer::maxLines(70), 468);
    EXPECT_EQ(FramePlayer::maxLines(72), 455);
}

TEST_F(FramePlayerTest, JapaneseLinesNameTheirPicturesAndBadBytesNameTheLine) {
    files.files[kFile] = "\x82\xa0\r\n\x91\xe8\r\n";  // あ, 題 in Shift-JIS
    player.playFrameTick(kFile, 70);
    player.playFrameTick(kFile, 70);
    EXPECT_EQ(view.pictures[0], L"C:\\k\\50\\あ.bmp");
    // The line 題 leads to the same path as titlePicture(), so a frame file can show the title
    // picture.
    EXPECT_EQ(view.pictures[1], paths.titlePicture());

    // A lead byte without its trail byte, and a NUL that would cut the path short: the tick
    // that shows the line fails, the one before plays.
    for (const std::string& bad :
         {std::string("ok\r\n\x82\r\n"), std::string("ok\r\nA\0B\r\n", 9)}) {
        state = GameState{};
        view.pictures.clear();
        files.files[kFile] = bad;
        EXPECT_FALSE(player.playFrameTick(kFile, 70));
        try {
            player.playFrameTick(kFile, 70);
            FAIL() << "an invalid line must fail where it is shown";
        } catch (const AppError& e) {
            EXPECT_EQ(e.file(), kFile);
            // The fault counts lines from 1, so the second line of the file, index 1, is reported
            // as 2.
            EXPECT_EQ(e.fault(), Messages::invalidFrameLine(2));
        }
        EXPECT_EQ(view.pictures, std::vector<std::wstring>{paths.framePicture(L"ok")});
    }
}

TEST_F(FramePlayerTest, BadLinesThatAreNeverShownLeaveTheSequencePlaying) {
    // 72 good lines, then a lead byte alone, a NUL and a bad pair in lines never shown.
    files.files[kFile] = frameFile(72) + "\x82\r\n" + std::string("A\0B\r\n", 5) + "\x81\x20";
    EXPECT_EQ(playToEnd(72), 72);
    EXPECT_EQ(view.lastPicture(), picture(71));
    EXPECT_EQ(state.frameList.size(), 72 * 75) << "unreadable lines still take their rows";
    EXPECT_EQ(state.frameLine, L"") << "the last line read could not be read";
}

TEST_F(FramePlayerTest, AFileEmptiedWhileItPlaysFailsNamingItWhereARowIsMissing) {
    // Two rows from the first read; emptied, the file adds none: the second frame still has its
    // row, the third has none.
    files.files[kFile] = frameFile(2);
    EXPECT_FALSE(player.playFrameTick(kFile, 70));
    files.files[kFile] = "";
    // An empty file is an error on the first tick, but here row 1 from the first read is still
    // there to be shown.
    EXPECT_FALSE(player.playFrameTick(kFile, 70));
    try {
        player.playFrameTick(kFile, 70);
        FAIL() << "row 2 was never written";
    } catch (const AppError& e) {
        EXPECT_EQ(e.file(), kFile);
        // The frame is counted from 1, so the missing row 2 is reported as frame 3.
        EXPECT_EQ(e.fault(), Messages::frameFileShortened(3));
    }
    EXPECT_EQ(view.pictures, (std::vector<std::wstring>{picture(0), picture(1)}));
}

TEST_F(FramePlayerTest, RowsKeepTheLinesOfTheReadThatWroteThem) {
    files.files[kFile] = frameFile(2);
    player.playFrameTick(kFile, 70);
    player.playFrameTick(kFile, 70);
    files.files[kFile] = "q0\r\n";
    player.playFrameTick(kFile, 70);
    // Rows 0 to 3 from the two reads of p0, p1, row 4 from the changed file.
    ASSERT_EQ(state.frameList.size(), 5);
    // A row refers to the read it came from, so equal addresses mean that the rows share one
    // FrameLines object.
    const FrameLines& unchanged = state.frameList.row(0).read;
    for (int row = 1; row < 4; ++row) {
        EXPECT_EQ(&state.frameList.row(row).read, &unchanged) << "an unchanged read is kept once";
        EXPECT_EQ(state.frameList.row(row).line, static_cast<std::size_t>(row % 2));
    }
    const FrameList::Row changed = state.frameList.row(4);
    EXPECT_NE(&changed.read, &unchanged);
    EXPECT_EQ(changed.read.line(changed.line), std::optional<std::wstring_view>(L"q0"));
    EXPECT_EQ(view.pictures[2], picture(0)) << "row 2 was written by the second read";
    // The third tick shows p0 from row 2, while frameLine already has the last line of the changed
    // file.
    EXPECT_EQ(state.frameLine, L"q0");
}

}  // namespace
}  // namespace honokaze
