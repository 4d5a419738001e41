#pragma once

namespace honokaze {

// What a run of the maker tells whoever started it while it works, and how that one stops it.
// Every call comes on the thread that runs the maker (InstallationRun::run); a window that runs
// it on a worker thread passes what it needs to its own thread itself (PostMessage) and answers
// cancelRequested from an atomic flag its Cancel button sets.
class MakeProgress {
public:
    virtual ~MakeProgress() = default;

    // After each card's frame file and pictures are drawn: done of total (100) cards.
    virtual void cardsDone(int /*done*/, int /*total*/) {}
    // Once everything is drawn, before the files go into the folder (a second or so).
    virtual void writing() {}
    // Asked between cards and between files put in place; true stops the run, which then
    // leaves the folder exactly as it was and ends as cancelled.
    virtual bool cancelRequested() const { return false; }

    // Reports nothing and never cancels.
    static MakeProgress& none();
};

// Thrown through the maker when cancelRequested said yes; InstallationRun turns it into its
// outcome.
struct MakeCancelled {};

}  // namespace honokaze
