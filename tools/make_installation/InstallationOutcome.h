#pragma once

#include <string>
#include <vector>

#include "tools/make_installation/Wording.h"

namespace honokaze {

// How a run of the maker ended (InstallationRun::run). Paths are relative to the installation
// folder, UTF-8, with '/' between their parts ("fuda/001.fuda", "50/あ.bmp", "honokaze.exe").
struct InstallationOutcome {
    // What stands in the way of a file the run would put or remove.
    struct InTheWay {
        enum class Reason {
            NotMade,        // a file the maker's record does not name (the organiser's own)
            Changed,        // a file the maker wrote, changed since
            Folder,         // a folder where a file goes
            FileForFolder,  // a file where a folder goes (a plain file named 50)
        };
        std::string path;
        Reason reason = Reason::NotMade;
    };

    enum class Status {
        Written,    // the folder holds the new installation
        Refused,    // files the maker did not make (or that changed since) are in the way
        Cancelled,  // MakeProgress::cancelRequested said yes
        Failed,     // a fault in the poems, the font, the size or in writing
    };

    Status status = Status::Failed;
    // Written: what was written, replaced and removed. Refused: the files in the way (a bounded
    // list) and the option that lets them go. Failed: the fault, naming the file (and the line)
    // and why. Cancelled: that nothing changed. Ready to show, in either language.
    Wording message;
    // Unless the status is Written, these are empty: the folder is exactly as it was.
    std::vector<std::string> written;   // new, where nothing stood
    std::vector<std::string> replaced;  // in place of the maker's own unchanged earlier file
    std::vector<std::string> removed;  // the maker's own unchanged earlier files it no longer makes
    std::vector<std::string> unchanged;  // already there with the very same bytes, left alone
    std::vector<std::string> kept;  // the maker's earlier files it no longer makes, changed since
    // Refused: everything in the way (the message names the first few).
    std::vector<InTheWay> refused;
};

}  // namespace honokaze
