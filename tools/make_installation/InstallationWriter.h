#pragma once

#include <filesystem>
#include <string>

#include "tools/make_installation/InstallationMaker.h"
#include "tools/make_installation/InstallationOutcome.h"
#include "tools/make_installation/MakeProgress.h"

namespace honokaze {

// Puts an installation's files into its folder so that a failure changes nothing: every file
// is written into a staging folder inside it first, and only then do the new fuda and 50
// folders take the old ones' places (files an earlier run left there go with them). A folder
// made for the run is removed again when the run fails.
class InstallationWriter {
public:
    // folderName is the folder as the user gave it, for messages (UTF-8).
    explicit InstallationWriter(std::string folderName);

    // Throws InstallationError naming the path that failed and why, MakeCancelled when progress
    // asks for it; either way the folder is as it was.
    InstallationOutcome write(const InstallationMaker::Files& files, bool overwrite,
                              MakeProgress& progress) const;

private:
    void writeStaged(const std::filesystem::path& staging,
                     const InstallationMaker::Files& files) const;
    void swapIn(const std::filesystem::path& staging, const std::filesystem::path& old,
                const InstallationMaker::Files& files) const;
    std::string named(const std::filesystem::path& path) const;

    std::string folderName_;
    std::filesystem::path folder_;
};

}  // namespace honokaze
