/*
 * Maps each cause of a failed file read to the fixed message text that FileError's constructor
 * passes on to AppError.
 */
#include "core/data/FileError.h"

#include "core/app/Messages.h"

namespace honokaze {

std::wstring FileError::describe(FileFault fault) {
    switch (fault) {
        case FileFault::Missing:
            return Messages::kMissingFile;
        case FileFault::FolderMissing:
            return Messages::kMissingFolder;
        case FileFault::NotAFile:
            return Messages::kNotAFile;
        case FileFault::NoPermission:
            return Messages::kNoPermission;
        case FileFault::TooLarge:
            return Messages::kTooLarge;
        case FileFault::NameTooLong:
            return Messages::kNameTooLong;
        // Leaves the switch for the general text below, which also covers a value that matches no
        // case.
        case FileFault::Unreadable:
            break;
    }
    return Messages::kCannotRead;
}

}  // namespace honokaze
