#pragma once

#include "tools/make_installation/FontChoice.h"
#include "tools/make_installation/InstallationOutcome.h"
#include "tools/make_installation/InstallationRequest.h"
#include "tools/make_installation/MakeProgress.h"

namespace honokaze {

// One run of the maker, for the console tool and for a window alike: reads the poems, opens the
// font, draws every picture and frame file in memory (telling progress card by card), then puts
// them into the folder (InstallationWriter). Whatever stops it (a fault, a refusal, a cancel)
// leaves the folder exactly as it was. Runs on the calling thread and blocks until done; the
// font is opened on that thread.
//
//     const InstallationOutcome outcome =
//         InstallationRun::run(request, GdiGlyphSource::choice(), progress);
class InstallationRun {
public:
    static InstallationOutcome run(const InstallationRequest& request, const FontChoice& fonts,
                                   MakeProgress& progress = MakeProgress::none());
};

}  // namespace honokaze
