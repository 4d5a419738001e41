#include "FolderSnapshot.h"

#include <utility>

namespace honokaze::testsupport {

namespace {

constexpr int kDepth = 12;

}  // namespace

FolderSnapshot::FolderSnapshot(std::wstring folder) : root_(std::move(folder)) {
    add(root_, 0);
}

void FolderSnapshot::add(const std::wstring& folder, int depth) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") {
            continue;
        }
        const std::wstring path = folder + L"\\" + name;
        const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // A folder's own time changes with what is in it; its contents are compared instead.
        entries_[path] =
            isFolder ? Entry{}
                     : Entry{(std::uint64_t{found.nFileSizeHigh} << 32) | found.nFileSizeLow,
                             (std::uint64_t{found.ftLastWriteTime.dwHighDateTime} << 32) |
                                 found.ftLastWriteTime.dwLowDateTime};
        if (isFolder && depth < kDepth) {
            add(path, depth + 1);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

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
