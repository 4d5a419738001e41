/*
 * Prints benchmark figures as lines with "|" between the fields, so a text passed in must not
 * contain that character. Each line is flushed at once and so survives a later crash of the
 * benchmark.
 */
#include "bench/support/ResultTable.h"

#include <cstdio>

namespace honokaze::bench {

void ResultTable::row(const std::string& figure, const std::string& goal,
                      const std::string& measured, bool passed) {
    std::printf("ROW|%s|%s|%s|%s\n", figure.c_str(), goal.c_str(), measured.c_str(),
                passed ? "pass" : "FAIL");
    std::fflush(stdout);
}

void ResultTable::info(const std::string& figure, const std::string& measured) {
    std::printf("ROW|%s|-|%s|-\n", figure.c_str(), measured.c_str());
    std::fflush(stdout);
}

std::string ResultTable::format(double value, int decimals, const char* unit) {
    char text[64];
    // An empty unit drops the space too: 1.5 with 2 decimals gives "1.50".
    std::snprintf(text, sizeof text, "%.*f%s%s", decimals, value, *unit != '\0' ? " " : "", unit);
    return text;
}

}  // namespace honokaze::bench
