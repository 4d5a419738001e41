#pragma once

#include <string>
#include <vector>

#include "tools/common/CommandResult.h"
#include "tools/make_installation/FontChoice.h"

namespace honokaze {

// The make_installation command line:
//   make_installation --poems FILE --out DIR [--font FILE|NAME] [--width N] [--height N]
//                     [--tempo even|current|classic] [--held-end poem|kana]
//                     [--overwrite|--keep-mine] [--lang ja|en]
//   make_installation --help
// It reads the poems file, makes the installation and puts DIR/fuda/*.fuda and DIR/50/*.bmp in
// place of what an earlier run left there, refusing to replace or remove anything that run did
// not make or that changed since unless --overwrite (replace them) or --keep-mine (keep them,
// write the rest) is given (InstallationRun, InstallationWriter). --tempo picks the
// pacing (PacingPreset); without it the poems are paced as the demo installation is. --held-end
// poem shows a picture of the whole poem on the frames that hold the last sound. The options are
// read as CommandLine reads them, and the messages are Japanese unless --lang en is given.
class InstallationCommand {
public:
    static constexpr int kWritten = 0;
    static constexpr int kBadInput = 1;
    static constexpr int kBadCommandLine = 2;

    // args are the arguments after the program name; toolsFolder is the folder the tool runs
    // from, UTF-8 (InstallationRequest::toolsFolder), empty for none.
    static CommandResult run(const std::vector<std::wstring>& args, const FontChoice& fonts,
                             const std::string& toolsFolder = {});
};

}  // namespace honokaze
