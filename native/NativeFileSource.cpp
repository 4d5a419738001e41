/*
 * Reads files from the host file system, whole or in pieces, and reports failures as FileError
 * with the caller's wide path. Both readers convert the path with NativePath::of(), let
 * checkedSize() sort out the causes of failure, and only then open the stream. The size taken
 * there is the upper bound of the read, whatever happens to the file afterwards.
 */
#include "native/NativeFileSource.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

#include "core/data/FileError.h"
#include "native/NativePath.h"

namespace honokaze {

namespace {

constexpr std::size_t kChunkBytes = 1u << 20;

}  // namespace

std::uintmax_t NativeFileSource::checkedSize(const std::wstring& path,
                                             const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    // Tested first: a failed status has no known type, so it would count as not existing below and
    // be reported as a missing file.
    if (error == std::errc::filename_too_long) {
        throw FileError(FileFault::NameTooLong, path);
    }
    if (std::filesystem::is_directory(status)) {
        throw FileError(FileFault::NotAFile, path);
    }
    if (!std::filesystem::exists(status)) {
        // Only the parent folder tells a missing file from a missing folder.
        const bool folderThere = std::filesystem::is_directory(file.parent_path(), error);
        throw FileError(folderThere ? FileFault::Missing : FileFault::FolderMissing, path);
    }
    if (!std::filesystem::is_regular_file(status)) {
        throw FileError(FileFault::Unreadable, path);  // devices and pipes are no installation data
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        throw FileError(FileFault::Unreadable, path);
    }
    if (size > kMaxFileBytes) {
        throw FileError(FileFault::TooLarge, path);
    }
    return size;
}

std::string NativeFileSource::readAll(const std::wstring& path) const {
    const std::filesystem::path file = NativePath::of(path);
    const std::uintmax_t size = checkedSize(path, file);
    std::ifstream stream(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A short read sets the end flag along with the failure flag and is accepted; failure without
    // the end flag means a read error or a file that did not open.
    if (!stream && !stream.eof()) {
        throw FileError(FileFault::Unreadable, path);
    }
    bytes.resize(static_cast<std::size_t>(stream.gcount()));  // shorter since its size was taken
    return bytes;
}

void NativeFileSource::readPieces(const std::wstring& path,
                                  const std::function<void(std::string_view)>& take) const {
    const std::filesystem::path file = NativePath::of(path);
    // Up to the size taken first: a file that grows meanwhile stays within the limit.
    auto left = static_cast<std::size_t>(checkedSize(path, file));
    std::ifstream stream(file, std::ios::binary);
    // A small file gets a buffer of its own size. For an empty one the loop does not run and take
    // is not called.
    std::vector<char> piece(std::min(left, kChunkBytes));
    while (left > 0) {
        stream.read(piece.data(), static_cast<std::streamsize>(std::min(left, piece.size())));
        const auto got = static_cast<std::size_t>(stream.gcount());
        if (!stream && !stream.eof()) {
            throw FileError(FileFault::Unreadable, path);
        }
        if (got == 0) {
            break;  // shorter since its size was taken
        }
        // The view points into the buffer that the next turn overwrites, so take must copy what it
        // keeps. A file of 2.5 MiB arrives as pieces of 1, 1 and 0.5 MiB.
        take(std::string_view(piece.data(), got));
        left -= got;
    }
}

}  // namespace honokaze
