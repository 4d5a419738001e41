// Benchmarks of the real main window under Wine or Windows: the cost of a tick at both
// layouts, the tempo of the timer, the cost of a tick for pictures of several sizes and
// depths, and memory and handles over whole games. Prints one ROW line per figure (see
// ResultTable); scripts/bench.sh runs each in a process of its own.
//
//     window_bench.exe tick|tempo|pictures|footprint <installation folder>

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <exception>
#include <string>

#include "bench/window_bench/FootprintBench.h"
#include "bench/window_bench/PictureSizeBench.h"
#include "bench/window_bench/TempoBench.h"
#include "bench/window_bench/TickCostBench.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: window_bench tick|tempo|pictures|footprint <installation folder>\n");
        return 2;
    }
    const std::wstring benchmark = argv[1];
    const std::wstring installation = argv[2];
    try {
        if (benchmark == L"tick") {
            honokaze::bench::TickCostBench::run(installation);
        } else if (benchmark == L"tempo") {
            honokaze::bench::TempoBench::run(installation);
        } else if (benchmark == L"pictures") {
            honokaze::bench::PictureSizeBench::run(installation);
        } else if (benchmark == L"footprint") {
            honokaze::bench::FootprintBench::run(installation);
        } else {
            std::fprintf(stderr, "unknown benchmark\n");
            return 2;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "window_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
