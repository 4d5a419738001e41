// Start-up of the program beside a minimal Win32 window program, in the same run: the time
// from process start to the window showing (its title picture, for the program), as the
// median of several starts taken in turn. Prints ROW lines (see ResultTable).
//
//     startup_bench.exe <honokaze.exe in an installation> <minimal_window.exe> [starts]

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <stdexcept>
#include <string>

#include "ResultTable.h"
#include "Samples.h"
#include "StartupProbe.h"

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_bench <honokaze.exe> <minimal_window.exe> [starts]\n");
        return 2;
    }
    using honokaze::bench::ResultTable;
    const int starts = argc > 3 ? _wtoi(argv[3]) : 7;
    try {
        honokaze::bench::Samples program;
        honokaze::bench::Samples minimal;
        // One start of each first, unmeasured: the system's own files come into the cache.
        honokaze::bench::StartupProbe::measure(argv[1]);
        honokaze::bench::StartupProbe::measure(argv[2]);
        for (int start = 0; start < starts; ++start) {
            program.add(honokaze::bench::StartupProbe::measure(argv[1]));
            minimal.add(honokaze::bench::StartupProbe::measure(argv[2]));
        }
        const double ratio = program.median() / minimal.median();
        ResultTable::row("start-up to the title picture / minimal window", "<= 1.5",
                         ResultTable::format(ratio, 2, "") + " (" +
                             ResultTable::format(program.median(), 0, "ms") + " / " +
                             ResultTable::format(minimal.median(), 0, "ms") + ", median of " +
                             std::to_string(starts) + ")",
                         ratio <= 1.5);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
