#pragma once

#include <vector>

#include "tools/check_installation/Problem.h"

namespace honokaze {

// Everything a check found, in the order it was found, and how much it looked at.
struct CheckReport {
    std::vector<Problem> problems;
    int frameFilesChecked = 0;
    int picturesChecked = 0;

    int errorCount() const;
    int noteCount() const;
    // Whether a game and the test can run to their end.
    bool passed() const { return errorCount() == 0; }
};

}  // namespace honokaze
