#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace honokaze::bench {

// Google Benchmark's console output, and after it one ROW line per benchmark (see
// bench/support/ResultTable.h) with the figure's name given here.
class RowReporter final : public benchmark::ConsoleReporter {
public:
    // Plain text: a script reads the ROW lines, and colours would get in their way.
    explicit RowReporter(std::map<std::string, std::string> figures)
        : ConsoleReporter(OO_Tabular), figures_(std::move(figures)) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::map<std::string, std::string> figures_;  // benchmark name to figure
    std::vector<std::string> rows_;
};

}  // namespace honokaze::bench
