#pragma once

#include <string>
#include <vector>

namespace honokaze {

// What a run of one of the installation tools prints and the status it exits with; each
// platform's main writes the lines out in its own way.
struct CommandResult {
    int status = 0;
    std::vector<std::wstring> out;  // what the tool reports
    std::vector<std::wstring> err;  // faults and the usage
};

}  // namespace honokaze
