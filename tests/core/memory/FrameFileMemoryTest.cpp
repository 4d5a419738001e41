// The frame list's memory over a whole test sequence of a large frame file, counted by this
// program's own operator new: the list keeps the file's lines once, not once per tick. A test
// program of its own, as it replaces the allocator of everything in it.

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "core/app/GameState.h"
#include "core/playback/FramePlayer.h"
#include "native/IconvCp932Decoder.h"
#include "tests/support/FakeView.h"
#include "tests/support/MemoryFileSource.h"

namespace {

std::atomic<std::size_t> allocatedBytes{0};
std::atomic<std::size_t> peakBytes{0};

// Each block starts with its size, so that delete can count it off.
constexpr std::size_t kHeader = alignof(std::max_align_t);

}  // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(size + kHeader);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *static_cast<std::size_t*>(block) = size;
    const std::size_t now = allocatedBytes += size;
    std::size_t peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
    return static_cast<char*>(block) + kHeader;
}

// The block freed is the one malloc gave, the header included; the compiler sees only that
// delete's pointer came from new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* pointer) noexcept {
    if (pointer != nullptr) {
        void* block = static_cast<char*>(pointer) - kHeader;
        allocatedBytes -= *static_cast<std::size_t*>(block);
        std::free(block);
    }
}
#pragma GCC diagnostic pop

void operator delete(void* pointer, std::size_t) noexcept {
    operator delete(pointer);
}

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

    const std::size_t before = allocatedBytes.load();
    peakBytes = before;
    for (int tick = 1; tick < kFrames; ++tick) {
        ASSERT_FALSE(player.playFrameTick(file, kFrames));
    }
    ASSERT_TRUE(player.playFrameTick(file, kFrames));
    const std::size_t peak = peakBytes.load() - before;
    std::printf("[ memory   ] %zu-byte frame file, %d frames: peak %.1f MB (%.1f x the file)\n",
                bytes.size(), kFrames, peak / 1e6, static_cast<double>(peak) / bytes.size());

    EXPECT_EQ(view.pictureCount, static_cast<std::size_t>(kFrames));
    EXPECT_EQ(state.frameList.size(), kFrames * FramePlayer::maxLines(kFrames));
    // The list's copy of the bytes, their text once and the next tick's read, with room for the
    // rows and a path.
    const std::size_t held = bytes.size() * (2 + sizeof(wchar_t));
    EXPECT_LE(peak, held + (1u << 20));
}

}  // namespace
}  // namespace honokaze
