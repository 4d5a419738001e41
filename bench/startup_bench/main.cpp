// Start-up of the program beside a minimal Win32 window program, in the same run: the time
// from process start to the window showing (its title picture, for the program), as the
// median of several starts taken in turn. Beside them, when given, the minimal window with the
// common controls 6, for the share of visual styles. Prints ROW lines (see ResultTable).
//
//     startup_bench.exe <honokaze.exe in an installation> <minimal_window.exe>
//                       [minimal_window_cc6.exe [starts]]

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <stdexcept>
#include <string>

#include "bench/startup_bench/StartupProbe.h"
#include "bench/support/ResultTable.h"
#include "bench/support/Samples.h"

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: startup_bench <honokaze.exe> <minimal_window.exe> "
                     "[minimal_window_cc6.exe [starts]]\n");
        return 2;
    }
    using honokaze::bench::ResultTable;
    const wchar_t* styled = argc > 3 ? argv[3] : nullptr;
    const int starts = argc > 4 ? _wtoi(argv[4]) : 11;
    using honokaze::bench::StartupProbe;
    try {
        honokaze::bench::Samples program;
        honokaze::bench::Samples minimal;
        honokaze::bench::Samples minimalStyled;
        // One start of each first, unmeasured: the system's own files come into the cache.
        StartupProbe::measure(argv[1]);
        StartupProbe::measure(argv[2]);
        if (styled != nullptr) {
            StartupProbe::measure(styled);
        }
        for (int start = 0; start < starts; ++start) {
            program.add(StartupProbe::measure(argv[1]));
            minimal.add(StartupProbe::measure(argv[2]));
            if (styled != nullptr) {
                minimalStyled.add(StartupProbe::measure(styled));
            }
        }
        const double ratio = program.median() / minimal.median();
        ResultTable::row("start-up to the title picture / minimal window", "<= 1.5",
                         ResultTable::format(ratio, 2, "") + " (" +
                             ResultTable::format(program.median(), 0, "ms") + " / " +
                             ResultTable::format(minimal.median(), 0, "ms") + ", median of " +
                             std::to_string(starts) + ")",
                         ratio <= 1.5);
        if (styled != nullptr) {
            ResultTable::info(
                "start-up of the minimal window with common controls 6 / without",
                ResultTable::format(minimalStyled.median() / minimal.median(), 2, "") + " (" +
                    ResultTable::format(minimalStyled.median(), 0, "ms") + ")");
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
