/*
 * Renders each problem into finished text, then regroups the rows by their note flag.
 */
#include "tools/organiser/ReportRows.h"

#include <algorithm>

namespace honokaze {

std::vector<ReportRow> ReportRows::of(const CheckReport& report, const CheckerTexts& texts) {
    std::vector<ReportRow> rows;
    for (const Problem& problem : report.problems) {
        rows.push_back({texts.file(problem), texts.severity(problem) + L": " + texts.fault(problem),
                        texts.usedIn(problem), problem.isNote()});
    }
    // The partition must be stable; a plain one could shuffle the check's order within each group.
    std::stable_partition(rows.begin(), rows.end(), [](const ReportRow& row) { return !row.note; });
    return rows;
}

}  // namespace honokaze
