#include "native/NativeFileSource.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "core/app/Messages.h"
#include "core/data/AppError.h"
#include "native/NativePath.h"

namespace honokaze {

namespace {

// The faults of Win32FileSource, for the same cases.

}  // namespace

std::string NativeFileSource::readAll(const std::wstring& path) const {
    const std::filesystem::path file = NativePath::of(path);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (error == std::errc::filename_too_long) {
        throw AppError(Messages::kNameTooLong, path);
    }
    if (!std::filesystem::exists(status) || std::filesystem::is_directory(status)) {
        throw AppError(Messages::kMissingFile, path);
    }
    if (!std::filesystem::is_regular_file(status)) {
        throw AppError(Messages::kCannotRead, path);  // devices and pipes are no installation data
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        throw AppError(Messages::kCannotRead, path);
    }
    if (size > kMaxFileBytes) {
        throw AppError(Messages::kTooLarge, path);
    }

    std::ifstream stream(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream && !stream.eof()) {
        throw AppError(Messages::kCannotRead, path);
    }
    bytes.resize(static_cast<std::size_t>(stream.gcount()));  // shorter since its size was taken
    return bytes;
}

}  // namespace honokaze
