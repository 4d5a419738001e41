#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/SystemCause.h"

namespace honokaze {

// A file operation the system refused: where, and why in its own terms.
struct FolderFault {
    std::filesystem::path path;
    SystemCause cause;
};

// What the installation writer does to files and folders, through each platform's own calls so
// that a refusal comes with the system's real cause: Win32 on Windows (MoveFileExW without
// replacing, read-only attributes cleared before a delete), the C and C++ libraries elsewhere.
// Every call throws FolderFault when the system refuses it.
class FolderAccess {
public:
    enum class Kind { Missing, File, Folder };

    virtual ~FolderAccess() = default;

    virtual Kind kindOf(const std::filesystem::path& path) const = 0;
    virtual std::string read(const std::filesystem::path& file) const = 0;
    // A new file where nothing stands, written whole.
    virtual void create(const std::filesystem::path& file, std::string_view bytes) const = 0;
    // One folder, whose parent is there.
    virtual void makeFolder(const std::filesystem::path& folder) const = 0;
    // A file or folder to a new name on the same drive where nothing stands; never replaces.
    virtual void move(const std::filesystem::path& from, const std::filesystem::path& to) const = 0;
    // A file, also a read-only one.
    virtual void removeFile(const std::filesystem::path& file) const = 0;
    virtual void removeEmptyFolder(const std::filesystem::path& folder) const = 0;
    // What a folder holds, each entry by its whole path.
    virtual std::vector<std::filesystem::path> list(const std::filesystem::path& folder) const = 0;

    // This platform's.
    static const FolderAccess& system();
};

}  // namespace honokaze
