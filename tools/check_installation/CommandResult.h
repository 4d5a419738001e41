#pragma once

#include <string>
#include <vector>

namespace honokaze {

// What a run of check_installation prints and the status it exits with.
struct CommandResult {
    int status = 0;
    std::vector<std::wstring> out;  // the problems and the summary
    std::vector<std::wstring> err;  // command-line faults and the usage
};

}  // namespace honokaze
