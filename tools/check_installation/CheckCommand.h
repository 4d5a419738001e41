#pragma once

#include <string>
#include <vector>

#include "tools/check_installation/InstallationAccess.h"
#include "tools/common/CommandResult.h"
#include "tools/common/Language.h"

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
    // the paths printed. defaultFolder is checked when no folder is given (empty: one must be).
    static CommandResult run(const std::vector<std::wstring>& args,
                             const InstallationAccess& access, wchar_t separator,
                             const std::wstring& defaultFolder = {});
    // The language the arguments ask for (Japanese unless --lang en).
    static Language language(const std::vector<std::wstring>& args);
};

}  // namespace honokaze
