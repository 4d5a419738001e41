#include "win32/data/Win32FileSource.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/data/PathRules.h"

namespace honokaze::win32 {

namespace {

constexpr std::size_t kChunkBytes = 1u << 20;

// Windows reports a name it cannot hold as a file or folder that is not there, or not at all:
// the length tells. Without the long-path opt-in it opens no path of MAX_PATH characters.
bool tooLongForTheSystem(DWORD error, std::wstring_view path) {
    const bool notFound = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                          error == ERROR_INVALID_NAME;
    return error == ERROR_FILENAME_EXCED_RANGE ||
           (notFound && PathRules::longestName(path) > PathRules::kMaxNameLength) ||
           (error == ERROR_PATH_NOT_FOUND && path.size() >= MAX_PATH);
}

bool isFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

FileFault Win32FileSource::faultFor(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_INVALID_NAME:  // characters no file name can hold
            return FileFault::Missing;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_DIRECTORY:
            return FileFault::FolderMissing;
        case ERROR_ACCESS_DENIED:
            return FileFault::NoPermission;
        case ERROR_FILENAME_EXCED_RANGE:
            return FileFault::NameTooLong;
        default:
            return FileFault::Unreadable;
    }
}

FileFault Win32FileSource::openFault(DWORD error, std::wstring_view path) {
    return tooLongForTheSystem(error, path) ? FileFault::NameTooLong : faultFor(error);
}

unique_hfile Win32FileSource::open(const std::wstring& path, std::size_t& size) {
    unique_hfile file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) {
        const DWORD error = ::GetLastError();
        // Opening a folder is refused as access denied: something by that name is there.
        if (error == ERROR_ACCESS_DENIED && isFolder(path)) {
            throw FileError(FileFault::NotAFile, path);
        }
        throw FileError(openFault(error, path), path);
    }
    // Devices such as CON or NUL open like files but are no installation data.
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
        throw FileError(FileFault::Unreadable, path);
    }

    LARGE_INTEGER length{};
    if (!::GetFileSizeEx(file.get(), &length)) {
        throw FileError(faultFor(::GetLastError()), path);
    }
    if (length.QuadPart < 0 || static_cast<unsigned long long>(length.QuadPart) > kMaxFileBytes) {
        throw FileError(FileFault::TooLarge, path);
    }
    size = static_cast<std::size_t>(length.QuadPart);
    return file;
}

std::size_t Win32FileSource::readSome(HANDLE file, char* at, std::size_t wanted,
                                      const std::wstring& path) {
    DWORD got = 0;
    if (!::ReadFile(file, at, static_cast<DWORD>(std::min(wanted, kChunkBytes)), &got, nullptr)) {
        throw FileError(faultFor(::GetLastError()), path);
    }
    return got;
}

std::string Win32FileSource::readAll(const std::wstring& path) const {
    std::size_t size = 0;
    const unique_hfile file = open(path, size);
    std::string bytes(size, '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t got =
            readSome(file.get(), bytes.data() + done, bytes.size() - done, path);
        if (got == 0) {
            break;  // the file became shorter since its size was taken
        }
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

void Win32FileSource::readPieces(const std::wstring& path,
                                 const std::function<void(std::string_view)>& take) const {
    std::size_t size = 0;
    const unique_hfile file = open(path, size);
    std::vector<char> piece(std::min(size, kChunkBytes));
    // Up to the size taken at the open: a file that grows meanwhile stays within the limit.
    std::size_t left = size;
    while (left > 0) {
        const std::size_t got =
            readSome(file.get(), piece.data(), std::min(left, piece.size()), path);
        if (got == 0) {
            break;  // the file became shorter since its size was taken
        }
        take(std::string_view(piece.data(), got));
        left -= got;
    }
}

}  // namespace honokaze::win32
