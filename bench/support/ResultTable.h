#pragma once

#include <string>

namespace honokaze::bench {

// One line per figure on standard output, "ROW|figure|goal|measured|verdict", which
// scripts/bench.sh gathers from every benchmark into one table. A figure without a goal has
// the verdict "-".
class ResultTable {
public:
    static void row(const std::string& figure, const std::string& goal, const std::string& measured,
                    bool passed);
    static void info(const std::string& figure, const std::string& measured);

    // value with the given number of decimals and a unit, "0.412 ms".
    static std::string format(double value, int decimals, const char* unit);
};

}  // namespace honokaze::bench
