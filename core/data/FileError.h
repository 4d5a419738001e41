#pragma once

#include <string>
#include <utility>

#include "core/data/AppError.h"

namespace honokaze {

// Why an installation file could not be read.
enum class FileFault {
    Missing,        // no file by that name
    FolderMissing,  // a folder on its path is not there
    NotAFile,       // a folder stands where the file should be
    NoPermission,
    Unreadable,  // there, but reading it fails (or a device, not a file)
    TooLarge,    // over FileSource::kMaxFileBytes
    NameTooLong,
};

// The failure of reading one file, with its cause, so that the program's message and the
// installation checker's line say the same.
class FileError : public AppError {
public:
    FileError(FileFault fault, std::wstring file)
        : AppError(describe(fault), std::move(file)), cause_(fault) {}

    FileFault cause() const { return cause_; }

    // The cause in words for the failure message.
    static std::wstring describe(FileFault fault);

private:
    FileFault cause_;
};

}  // namespace honokaze
