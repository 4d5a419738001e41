// The memory a tick takes for a large frame file of short lines, far more than a sequence can
// use: the peak of bytes held through operator new (CountingAllocator) while the first tick of a
// test sequence reads the file from disk and fails with "too many lines". What the read keeps
// is the lines a sequence can show and one piece of the file, so the peak stays flat whatever
// the file's size: the goal is each file's peak against the 1 MB file's, measured in the same
// run. Prints a line per file and a ROW line per figure (bench/support/ResultTable.h).
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/app/GameController.h"
#include "core/app/GameState.h"
#include "core/data/AppError.h"
#include "core/data/PathRules.h"
#include "core/playback/FramePlayer.h"
#include "native/IconvCp932Decoder.h"
#include "native/NativeFileSource.h"
#include "native/NativePath.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/FakeView.h"

namespace {

using namespace honokaze;
namespace fs = std::filesystem;
using testsupport::CountingAllocator;

// The first tick's peak, in bytes above what was held before it.
std::size_t peakOfFirstTick(const fs::path& folder) {
    const NativeFileSource files;
    const IconvCp932Decoder decoder;
    const FrameFileReader reader(files, decoder);
    const PathRules paths(*NativePath::wide(folder.string()));
    GameState state;
    testsupport::FakeView view;
    view.keepPictures = false;
    FramePlayer player(state, view, reader, paths);
    const std::size_t before = CountingAllocator::heldBytes();
    CountingAllocator::startPeak();
    try {
        player.playFrameTick(paths.testFrameFile(), GameController::kTestFrameTotal);
    } catch (const AppError&) {
        // too many lines: the figure is what it took to find out
    }
    return CountingAllocator::peakBytes() - before;
}

void writeShortLines(const fs::path& file, std::size_t megabytes) {
    std::ofstream out(file, std::ios::binary);
    const std::string block = [] {
        std::string lines;
        for (int line = 0; line < 256; ++line) {
            lines += "t" + std::to_string(line % 72) + "\r\n";
        }
        return lines;
    }();
    for (std::size_t written = 0; written < megabytes << 20; written += block.size()) {
        out << block;
    }
}

}  // namespace

int main() {
    const fs::path folder = fs::temp_directory_path() / "honokaze_frame_memory_bench";
    fs::remove_all(folder);
    fs::create_directories(folder / "fuda");
    double anchor = 0;
    for (const std::size_t megabytes : {1u, 20u, 60u}) {
        writeShortLines(folder / "fuda" / "test.fuda", megabytes);
        const double peak = static_cast<double>(peakOfFirstTick(folder));
        anchor = anchor > 0 ? anchor : peak;
        const double ratio = peak / anchor;
        const double fileBytes = static_cast<double>(fs::file_size(folder / "fuda" / "test.fuda"));
        std::printf(
            "%2zu MB frame file of short lines: peak %.2f MB (%.3f x the file, %.2f x the "
            "1 MB file's)\n",
            megabytes, peak / 1e6, peak / fileBytes, ratio);
        std::printf(
            "ROW|peak memory of a tick, %zu MB frame file|<= 1.1 x the 1 MB file's|%.2f MB "
            "(%.2f x)|%s\n",
            megabytes, peak / 1e6, ratio, ratio <= 1.1 ? "pass" : "FAIL");
    }
    fs::remove_all(folder);
    return 0;
}
