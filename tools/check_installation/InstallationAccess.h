#pragma once

#include "core/data/FileSource.h"
#include "core/data/TextDecoder.h"
#include "tools/check_installation/PathProbe.h"
#include "tools/check_installation/PictureLoader.h"

namespace honokaze {

// The platform's ways into an installation: the program's own ones where the platform has
// them, so that the checker reads and loads exactly as a game does.
struct InstallationAccess {
    const FileSource& files;
    const TextDecoder& decoder;
    const PictureLoader& pictures;
    const PathProbe& probe;
};

}  // namespace honokaze
