#pragma once

#include <string>
#include <vector>

#include "tools/check_installation/InstallationAccess.h"
#include "tools/common/CommandResult.h"

namespace honokaze {

// The check_installation command line:
//   check_installation [--lang ja|en] [--] FOLDER
//   check_installation --help
// Checks the installation in FOLDER and prints a line for each problem, then a summary. The
// options are read as CommandLine reads them (--lang=en too).
class CheckCommand {
public:
    static constexpr int kUsable = 0;
    static constexpr int kWouldFail = 1;
    static constexpr int kBadCommandLine = 2;

    // args are the arguments after the program name; separator is shown between the folders of
    // the paths printed.
    static CommandResult run(const std::vector<std::wstring>& args,
                             const InstallationAccess& access, wchar_t separator);
};

}  // namespace honokaze
