#pragma once

#include <string>

#include "tools/make_installation/InstallationMaker.h"
#include "tools/make_installation/PacingPreset.h"
#include "tools/make_installation/PictureSize.h"

namespace honokaze {

// What to make and where: what the maker's command line says, and what a window asks for.
// Paths are UTF-8, as the user gave them (messages name them so).
struct InstallationRequest {
    std::string poems;  // the poems file
    std::string out;    // the installation folder, made when missing
    std::string font;   // a font file natively, a face name on Windows; empty for the default
    PictureSize size;   // refused unless size.fits()
    std::string tempo{PacingPreset::kDefault};  // one of PacingPreset::names()
    InstallationMaker::HeldEnd heldEnd = InstallationMaker::kDefaultHeldEnd;
    // Replace and remove also files the maker's record does not name as its own and unchanged
    // (--overwrite): the organiser's pictures, notes and folders in the way go too.
    bool overwrite = false;
    // Keep those files as they are and write the rest (--keep-mine): a title picture of the
    // club's own stays. Not with overwrite.
    bool keepMine = false;
    // The folder the tool runs from. When it is the package's tools folder (the program in the
    // folder above), the program and its texts are copied beside the installation too; empty
    // copies nothing.
    std::string toolsFolder;
};

}  // namespace honokaze
