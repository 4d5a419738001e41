/*
 * Splits the problems into errors and notes; notes are the remainder, so 5 problems with 2 errors
 * give 3.
 */
#include "tools/check_installation/CheckReport.h"

#include <algorithm>

namespace honokaze {

int CheckReport::errorCount() const {
    return static_cast<int>(
        std::count_if(problems.begin(), problems.end(),
                      [](const Problem& problem) { return !problem.isNote(); }));
}

int CheckReport::noteCount() const {
    return static_cast<int>(problems.size()) - errorCount();
}

}  // namespace honokaze
