// The frame list's memory over a whole test sequence of a large frame file, counted by this
// program's own operator new (CountingAllocator): the list keeps the file's lines once, not once
// per tick, and no more of them than a sequence can show. A test program of its own, as it
// replaces the allocator of everything in it.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <string>

#include "core/app/GameState.h"
#include "core/app/Messages.h"
#include "core/data/AppError.h"
#include "core/playback/FramePlayer.h"
#include "native/IconvCp932Decoder.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/FakeView.h"
#include "tests/support/MemoryFileSource.h"

namespace honokaze {
namespace {

TEST(FrameFileMemoryTest, ALargeFileOfLongLinesIsHeldOnceOverTheWholeSequence) {
    constexpr int kFrames = 72;
    constexpr std::size_t kLineBytes = 44000;
    const std::wstring file = L"C:\\k\\fuda\\test.fuda";
    testsupport::MemoryFileSource files;
    std::string& bytes = files.files[file];
    // 455 lines, the most 72 frames take: about 20 MB.
    for (int line = 0; line < FramePlayer::maxLines(kFrames); ++line) {
        bytes += std::string(kLineBytes, static_cast<char>('a' + line % 26)) +
                 std::to_string(line) + "\r\n";
    }
    const IconvCp932Decoder decoder;
    const PathRules paths(L"C:\\k");
    const FrameFileReader reader(files, decoder);
    GameState state;
    testsupport::FakeView view;  // keeping no more than the count of pictures shown
    view.keepPictures = false;
    FramePlayer player(state, view, reader, paths);

    const std::size_t before = testsupport::CountingAllocator::heldBytes();
    testsupport::CountingAllocator::startPeak();
    for (int tick = 1; tick < kFrames; ++tick) {
        ASSERT_FALSE(player.playFrameTick(file, kFrames));
    }
    ASSERT_TRUE(player.playFrameTick(file, kFrames));
    const std::size_t peak = testsupport::CountingAllocator::peakBytes() - before;
    std::printf("[ memory   ] %zu-byte frame file, %d frames: peak %.1f MB (%.1f x the file)\n",
                bytes.size(), kFrames, peak / 1e6, static_cast<double>(peak) / bytes.size());

    EXPECT_EQ(view.pictureCount, static_cast<std::size_t>(kFrames));
    EXPECT_EQ(state.frameList.size(), kFrames * FramePlayer::maxLines(kFrames));
    // The list's copy of the bytes, their text once and the next tick's read, with room for the
    // rows and a path.
    const std::size_t held = bytes.size() * (2 + sizeof(wchar_t));
    EXPECT_LE(peak, held + (1u << 20));
}

// A file of short lines, far more than a sequence can use: the lines past the row limit are
// counted, not kept, so what the read holds does not grow with the file.
TEST(FrameFileMemoryTest, ALargeFileOfShortLinesFailsHoldingNoMoreThanASequenceCanShow) {
    constexpr int kFrames = 72;
    const std::wstring file = L"C:\\k\\fuda\\test.fuda";
    const IconvCp932Decoder decoder;
    const PathRules paths(L"C:\\k");
    for (const std::size_t fileBytes : {std::size_t(1) << 20, std::size_t(20) << 20}) {
        testsupport::MemoryFileSource files;
        std::string& bytes = files.files[file];
        while (bytes.size() < fileBytes) {
            bytes += "t\r\n";
        }
        const FrameFileReader reader(files, decoder);
        GameState state;
        testsupport::FakeView view;
        view.keepPictures = false;
        FramePlayer player(state, view, reader, paths);

        const std::size_t before = testsupport::CountingAllocator::heldBytes();
        testsupport::CountingAllocator::startPeak();
        try {
            player.playFrameTick(file, kFrames);
            ADD_FAILURE() << "a file of " << bytes.size() / 3 << " lines played";
        } catch (const AppError& error) {
            EXPECT_EQ(error.fault(),
                      Messages::tooManyFrameLines(kFrames, FramePlayer::maxLines(kFrames)));
        }
        const std::size_t peak = testsupport::CountingAllocator::peakBytes() - before;
        std::printf("[ memory   ] %zu-byte frame file of short lines: peak %.2f MB\n", bytes.size(),
                    peak / 1e6);
        // The rows of the frame list up to its limit, the lines kept and a little more; nothing
        // of the file's size.
        EXPECT_LE(peak, std::size_t(1) << 20);
    }
}

}  // namespace
}  // namespace honokaze
