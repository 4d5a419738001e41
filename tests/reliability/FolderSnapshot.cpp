/*
 * Records a folder tree once, when constructed, so that two such records can later be compared
 * without touching the disk again.
 */
#include "tests/reliability/FolderSnapshot.h"

#include <utility>

#include "tests/win32/support/TestInstallation.h"

namespace honokaze::testsupport {

namespace {

constexpr int kDepth = 12;

}  // namespace

FolderSnapshot::FolderSnapshot(std::wstring folder) : root_(std::move(folder)) {
    // Folders get an empty Entry, so they can differ only by being new; a file's size and time are
    // each joined from two 32-bit halves.
    walkTree(
        root_,
        [this](const std::wstring& path, bool isFolder, const WIN32_FIND_DATAW& found) {
            // A folder's own time changes with what is in it; its contents are compared instead.
            entries_[path] =
                isFolder ? Entry{}
                         : Entry{(std::uint64_t{found.nFileSizeHigh} << 32) | found.nFileSizeLow,
                                 (std::uint64_t{found.ftLastWriteTime.dwHighDateTime} << 32) |
                                     found.ftLastWriteTime.dwLowDateTime};
        },
        kDepth);
}

// Walks only the later snapshot, so a path deleted since is not reported; the map's order leaves
// the result sorted by path.
std::vector<std::wstring> FolderSnapshot::createdOrChangedIn(const FolderSnapshot& later) const {
    std::vector<std::wstring> differences;
    for (const auto& [path, entry] : later.entries_) {
        const auto before = entries_.find(path);
        if (before == entries_.end() || !(before->second == entry)) {
            differences.push_back(path);
        }
    }
    return differences;
}

}  // namespace honokaze::testsupport
