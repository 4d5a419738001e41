#pragma once

#include <string>
#include <vector>

#include "tools/check_installation/CheckReport.h"
#include "tools/check_installation/CheckerTexts.h"

namespace honokaze {

// One row of the window's report: the file, what is wrong with it, and where it is used.
struct ReportRow {
    std::wstring file;
    std::wstring problem;  // "エラー: …" or "注意: …"
    std::wstring usedIn;
    bool note = false;
};

// A check's problems as the window lists them: errors first, then notes, each in the order the
// check found them, in the checker's words.
class ReportRows {
public:
    static std::vector<ReportRow> of(const CheckReport& report, const CheckerTexts& texts);
};

}  // namespace honokaze
