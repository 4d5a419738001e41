// FolderAccess on Windows: Win32's own calls, whose error codes tell the real cause (a missing
// drive, a file another program holds, a full disk) where the C++ library's mapping loses it.
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/windows/WindowsCause.h"
#include "tools/make_installation/FolderAccess.h"
#include "win32/common/UniqueHandles.h"

namespace honokaze {

namespace {

namespace fs = std::filesystem;

// WriteFile and ReadFile take at most a DWORD at a time.
constexpr std::size_t kChunkBytes = 1u << 20;

[[noreturn]] void fail(const fs::path& path) {
    const DWORD code = ::GetLastError();
    throw FolderFault{path, win32::windowsCause(code, path.wstring())};
}

// A read-only attribute keeps DeleteFileW and RemoveDirectoryW away; the organiser's choice
// to protect a file is asked for by --overwrite or by the maker's own record.
void clearReadOnly(const fs::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        ::SetFileAttributesW(path.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
    }
}

// A file just written is often opened a moment later by a virus scanner or the search indexer,
// which shares it for reading only: a move or a delete then fails at once as in use or denied,
// and works a little later. Such a refusal is tried again for half a second before it counts.
template <typename Call>
bool patiently(Call call) {
    constexpr int kTries = 20;
    constexpr DWORD kPauseMs = 25;
    for (int tried = 1;; ++tried) {
        if (call()) {
            return true;
        }
        const DWORD code = ::GetLastError();
        const bool passing = code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION ||
                             code == ERROR_ACCESS_DENIED;
        if (!passing || tried == kTries) {
            ::SetLastError(code);
            return false;
        }
        ::Sleep(kPauseMs);
    }
}

class Win32FolderAccess : public FolderAccess {
public:
    Kind kindOf(const fs::path& path) const override {
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            const DWORD code = ::GetLastError();
            // ERROR_DIRECTORY: a file stands where the path has a folder.
            if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ||
                code == ERROR_DIRECTORY) {
                return Kind::Missing;
            }
            ::SetLastError(code);
            fail(path);
        }
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::Folder : Kind::File;
    }

    std::string read(const fs::path& file) const override {
        const win32::unique_hfile handle(::CreateFileW(
            file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        if (!handle) {
            fail(file);
        }
        LARGE_INTEGER size{};
        if (!::GetFileSizeEx(handle.get(), &size)) {
            fail(file);
        }
        std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
        std::size_t done = 0;
        while (done < bytes.size()) {
            const auto chunk = static_cast<DWORD>(std::min(kChunkBytes, bytes.size() - done));
            DWORD got = 0;
            if (!::ReadFile(handle.get(), bytes.data() + done, chunk, &got, nullptr)) {
                fail(file);
            }
            if (got == 0) {
                break;  // shorter than it was a moment ago
            }
            done += got;
        }
        bytes.resize(done);
        return bytes;
    }

    void create(const fs::path& file, std::string_view bytes) const override {
        win32::unique_hfile handle(::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr,
                                                 CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!handle) {
            fail(file);
        }
        std::size_t done = 0;
        while (done < bytes.size()) {
            const auto chunk = static_cast<DWORD>(std::min(kChunkBytes, bytes.size() - done));
            DWORD wrote = 0;
            if (!::WriteFile(handle.get(), bytes.data() + done, chunk, &wrote, nullptr)) {
                const DWORD code = ::GetLastError();
                handle.reset();
                ::DeleteFileW(file.c_str());
                ::SetLastError(code);
                fail(file);
            }
            done += wrote;
        }
        if (!::CloseHandle(handle.release())) {
            fail(file);
        }
    }

    void makeFolder(const fs::path& folder) const override {
        if (!::CreateDirectoryW(folder.c_str(), nullptr)) {
            fail(folder);
        }
    }

    void move(const fs::path& from, const fs::path& to) const override {
        // No MOVEFILE_REPLACE_EXISTING: what stands at to was moved aside first, so that it
        // can be put back; no MOVEFILE_COPY_ALLOWED: both lie in the installation folder.
        if (!patiently([&] { return ::MoveFileExW(from.c_str(), to.c_str(), 0) != FALSE; })) {
            fail(from);
        }
    }

    void removeFile(const fs::path& file) const override {
        clearReadOnly(file);
        if (!patiently([&] { return ::DeleteFileW(file.c_str()) != FALSE; })) {
            fail(file);
        }
    }

    void removeEmptyFolder(const fs::path& folder) const override {
        clearReadOnly(folder);
        if (!patiently([&] { return ::RemoveDirectoryW(folder.c_str()) != FALSE; })) {
            fail(folder);
        }
    }

    std::vector<fs::path> list(const fs::path& folder) const override {
        std::vector<fs::path> entries;
        WIN32_FIND_DATAW found{};
        const win32::unique_hfind search(::FindFirstFileExW(
            (folder / L"*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0));
        if (!search) {
            fail(folder);
        }
        do {
            const std::wstring_view name = found.cFileName;
            if (name != L"." && name != L"..") {
                entries.push_back(folder / found.cFileName);
            }
        } while (::FindNextFileW(search.get(), &found));
        if (::GetLastError() != ERROR_NO_MORE_FILES) {
            fail(folder);
        }
        return entries;
    }
};

}  // namespace

const FolderAccess& FolderAccess::system() {
    static const Win32FolderAccess access;
    return access;
}

}  // namespace honokaze
