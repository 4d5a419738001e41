#include "win32/data/Win32FileSource.h"

#include <algorithm>
#include <cstddef>

#include "core/app/Messages.h"
#include "core/data/AppError.h"
#include "win32/common/UniqueHandles.h"

namespace honokaze::win32 {

namespace {

constexpr DWORD kChunkBytes = 1u << 20;

// The longest file or folder name a Windows file system holds.
constexpr std::size_t kMaxNameLength = 255;

std::size_t longestName(std::wstring_view path) {
    std::size_t longest = 0;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find_first_of(L"\\/", start), path.size());
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    return longest;
}

// Windows reports a name it cannot hold as a file or folder that is not there, or not at all:
// the length tells. Without the long-path opt-in it opens no path of MAX_PATH characters.
bool tooLongForTheSystem(DWORD error, std::wstring_view path) {
    const bool notFound = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                          error == ERROR_INVALID_NAME;
    return error == ERROR_FILENAME_EXCED_RANGE ||
           (notFound && longestName(path) > kMaxNameLength) ||
           (error == ERROR_PATH_NOT_FOUND && path.size() >= MAX_PATH);
}

bool isFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

std::wstring Win32FileSource::faultFor(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_INVALID_NAME:  // characters no file name can hold
            return Messages::kMissingFile;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_DIRECTORY:
            return Messages::kMissingFolder;
        case ERROR_ACCESS_DENIED:
            return Messages::kNoPermission;
        case ERROR_FILENAME_EXCED_RANGE:
            return Messages::kNameTooLong;
        default:
            return Messages::kCannotRead;
    }
}

std::wstring Win32FileSource::openFault(DWORD error, std::wstring_view path) {
    return tooLongForTheSystem(error, path) ? Messages::kNameTooLong : faultFor(error);
}

std::string Win32FileSource::readAll(const std::wstring& path) const {
    unique_hfile file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) {
        const DWORD error = ::GetLastError();
        // Opening a folder is refused as access denied; the file is simply not there.
        if (error == ERROR_ACCESS_DENIED && isFolder(path)) {
            throw AppError(Messages::kMissingFile, path);
        }
        throw AppError(openFault(error, path), path);
    }
    // Devices such as CON or NUL open like files but are no installation data.
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
        throw AppError(Messages::kCannotRead, path);
    }

    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size)) {
        throw AppError(faultFor(::GetLastError()), path);
    }
    if (size.QuadPart < 0 || static_cast<unsigned long long>(size.QuadPart) > kMaxFileBytes) {
        throw AppError(Messages::kTooLarge, path);
    }

    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD wanted =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, kChunkBytes));
        DWORD got = 0;
        if (!::ReadFile(file.get(), bytes.data() + done, wanted, &got, nullptr)) {
            throw AppError(faultFor(::GetLastError()), path);
        }
        if (got == 0) {
            break;  // the file became shorter since its size was taken
        }
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace honokaze::win32
