/*
 * Lets the console reporter print as usual and keeps one ROW line for each measured run whose
 * benchmark has a figure name, then prints the kept lines after the base class has finished.
 */
#include "bench/tick_benchmark/RowReporter.h"

#include <cstdio>

namespace honokaze::bench {

void RowReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Aggregates over repetitions, such as a mean, are not iteration runs and give no row.
        if (run.run_type != Run::RT_Iteration || run.error_occurred) {
            continue;
        }
        const auto figure = figures_.find(run.benchmark_name());
        if (figure == figures_.end()) {
            continue;
        }
        // Times are per iteration (a tick, a picture resampled), in the unit the benchmark
        // chose (microseconds).
        char measured[128];
        std::snprintf(measured, sizeof measured, "%.1f us each (cpu %.1f us)",
                      run.GetAdjustedRealTime(), run.GetAdjustedCPUTime());
        rows_.push_back("ROW|" + figure->second + "|-|" + measured + "|-");
    }
}

void RowReporter::Finalize() {
    ConsoleReporter::Finalize();
    for (const std::string& row : rows_) {
        std::printf("%s\n", row.c_str());
    }
    std::fflush(stdout);
}

}  // namespace honokaze::bench
