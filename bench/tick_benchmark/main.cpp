// The portable code of a tick natively, with Google Benchmark: the frame file read again (and
// decoded when its bytes changed), its lines appended to the frame list, the shown row's
// picture path made and the picture's bytes checked, for a card's 70-line file and for a test
// file at the row limit (455 lines, 72 frames); test sequences of a frame file of 20 MB in
// 455 long lines; and the demo's title picture (722 x 673, 8 bpp) resampled whole to the
// start-up layout's picture area and to the large layout's at 144 DPI. Files come from memory,
// so no disk is measured. Prints Google Benchmark's table and a ROW line per benchmark.
//
//     tick_benchmark [benchmark options] [demo installation folder]

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/tick_benchmark/MemoryInstallation.h"
#include "bench/tick_benchmark/RowReporter.h"
#include "core/app/GameState.h"
#include "core/data/BmpDecoder.h"
#include "core/data/BmpInspector.h"
#include "core/data/FrameFileReader.h"
#include "core/data/LineSplitter.h"
#include "core/data/PathRules.h"
#include "core/picture/PictureResampler.h"
#include "core/playback/CardTable.h"
#include "core/playback/FramePlayer.h"
#include "native/IconvCp932Decoder.h"
#include "tests/support/FakeView.h"

namespace honokaze::bench {
namespace {

std::unique_ptr<MemoryInstallation> installation;

// A game's state and the player over the installation in memory.
struct Player {
    Player()
        : reader(*installation, decoder),
          paths(MemoryInstallation::kFolder),
          player(state, view, reader, paths) {
        // Showing a picture reads its bytes and checks them, what the window does before GDI
        // decodes them; the count of bytes checked keeps the check from being optimised away.
        view.text1 = L"1";
        view.text2 = L"1";
        view.keepPictures = false;
        view.onPicture = [this](const std::wstring& path) {
            checkedBytes += BmpInspector::inspect(installation->readAll(path), path).pixelBytes;
        };
    }

    // One tick of the sequence; a sequence that ends starts again, as after a new Next or Test.
    void tick(const std::wstring& frameFile, int frameTotal) {
        if (player.playFrameTick(frameFile, frameTotal)) {
            state.frameList.clear();
        }
    }

    GameState state;
    testsupport::FakeView view;
    std::size_t checkedBytes = 0;
    IconvCp932Decoder decoder;
    FrameFileReader reader;
    PathRules paths;
    FramePlayer player;
};

void cardTick(benchmark::State& benchmarkState) {
    Player p;
    const CardEntry card = *CardTable::lookup(2);  // 70 frames, a 70-line file in the demo
    const std::wstring file = p.paths.cardFrameFile(card.fileEntry);
    for (auto _ : benchmarkState) {
        p.tick(file, card.frameTotal);
    }
    benchmark::DoNotOptimize(p.checkedBytes);
}

void rowLimitTick(benchmark::State& benchmarkState) {
    Player p;
    const std::wstring file = p.paths.testFrameFile();
    for (auto _ : benchmarkState) {
        p.tick(file, 72);
    }
    benchmark::DoNotOptimize(p.checkedBytes);
}

// Ticks of test sequences over the long-lined file, each sequence of 72 ticks started again.
void longLinesTick(benchmark::State& benchmarkState) {
    Player p;
    const std::wstring file = p.paths.cardFolder() + L"\\long.fuda";
    for (auto _ : benchmarkState) {
        p.tick(file, 72);
    }
    benchmark::DoNotOptimize(p.checkedBytes);
}

// A frame file of 20 MB in 455 lines of 44,000 characters, the 72 shown ones with a picture.
void writeLongLinesFile() {
    const PathRules paths(MemoryInstallation::kFolder);
    const std::string picture = installation->readAll(paths.titlePicture());
    std::string file;
    for (int line = 0; line < FramePlayer::maxLines(72); ++line) {
        const std::string name =
            std::string(44000, static_cast<char>('a' + line % 26)) + std::to_string(line);
        if (line < 72) {
            installation->put(paths.framePicture(std::wstring(name.begin(), name.end())), picture);
        }
        file += name + "\r\n";
    }
    installation->put(paths.cardFolder() + L"\\long.fuda", file);
}

// The title picture resampled whole, as the window paints it at first, to width x height.
void resampleTitle(benchmark::State& benchmarkState, int width, int height) {
    const PathRules paths(MemoryInstallation::kFolder);
    const std::string bytes = installation->readAll(paths.titlePicture());
    const BmpInfo info = BmpInspector::inspect(bytes, paths.titlePicture());
    std::vector<std::uint8_t> indices;
    BmpDecoder::decodeIndexed(bytes, info, 0, indices);
    const BmpDecoder::Palette palette = BmpDecoder::palette(bytes, info);
    const SourcePixels source{indices.data(), static_cast<std::size_t>(info.width), info.width,
                              info.height, palette.data()};
    PictureResampler resampler;
    resampler.prepare(info.width, info.height, width, height);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(height));
    for (auto _ : benchmarkState) {
        resampler.resample(source, {0, 0, width, height}, out.data());
        benchmark::DoNotOptimize(out.data());
    }
}

void resampleToStartUpLayout(benchmark::State& benchmarkState) {
    resampleTitle(benchmarkState, 501, 510);
}

void resampleToLargeLayoutAt144Dpi(benchmark::State& benchmarkState) {
    resampleTitle(benchmarkState, 1081, 1008);
}

// The test file at the row limit: 455 lines, so that 72 frames fill 32,760 of 32,768 rows.
void writeRowLimitFile() {
    const PathRules paths(MemoryInstallation::kFolder);
    const std::string lines = installation->readAll(paths.testFrameFile());
    std::vector<std::string_view> names = LineSplitter::split(lines);
    std::string file;
    for (int line = 0; line < FramePlayer::maxLines(72); ++line) {
        file.append(names[static_cast<std::size_t>(line) % names.size()]);
        file.append("\r\n");
    }
    installation->put(paths.testFrameFile(), file);
}

}  // namespace
}  // namespace honokaze::bench

BENCHMARK(honokaze::bench::cardTick)->Name("tick/card_70_lines")->Unit(benchmark::kMicrosecond);
BENCHMARK(honokaze::bench::rowLimitTick)
    ->Name("tick/test_455_lines")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(honokaze::bench::longLinesTick)
    ->Name("tick/test_20_MB_of_long_lines")
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(honokaze::bench::resampleToStartUpLayout)
    ->Name("resample/722x673_to_501x510")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(honokaze::bench::resampleToLargeLayoutAt144Dpi)
    ->Name("resample/722x673_to_1081x1008")
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::filesystem::path folder = argc > 1 ? argv[1] : HONOKAZE_BENCH_DEMO_DIR;
    try {
        honokaze::bench::installation =
            std::make_unique<honokaze::bench::MemoryInstallation>(folder);
        honokaze::bench::writeRowLimitFile();
        honokaze::bench::writeLongLinesFile();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tick_benchmark: %s\n", error.what());
        return 1;
    }
    honokaze::bench::RowReporter reporter(
        {{"tick/card_70_lines", "portable tick, native (70-line card file)"},
         {"tick/test_455_lines", "portable tick, native (455 lines, at the row limit)"},
         {"tick/test_20_MB_of_long_lines",
          "portable tick, native (20 MB frame file of 455 long lines)"},
         {"resample/722x673_to_501x510", "resampling, native: 722 x 673 to 501 x 510"},
         {"resample/722x673_to_1081x1008", "resampling, native: 722 x 673 to 1081 x 1008"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
