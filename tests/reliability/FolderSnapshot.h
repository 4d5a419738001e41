#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace honokaze::testsupport {

// Every file and folder under a folder with its size and time of last writing, to tell what a
// run created or changed.
class FolderSnapshot {
public:
    struct Entry {
        std::uint64_t size = 0;
        std::uint64_t lastWrite = 0;
        bool operator==(const Entry&) const = default;
    };

    explicit FolderSnapshot(std::wstring folder);

    // Paths that are new in `later`, or whose size or time changed.
    std::vector<std::wstring> createdOrChangedIn(const FolderSnapshot& later) const;
    std::size_t size() const { return entries_.size(); }

private:
    std::wstring root_;
    std::map<std::wstring, Entry> entries_;
};

}  // namespace honokaze::testsupport
