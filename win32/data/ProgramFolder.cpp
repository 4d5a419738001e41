/*
 * Finds the folder the running program was loaded from and decides whether its data must first be
 * extracted. The module's path gives the folder, which the caller hands to needsExtracting. That
 * test first matches the folder's text against the temporary folders, then looks on disk for the
 * card and picture folders. The methods share no state.
 */
#include "win32/data/ProgramFolder.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cwctype>
#include <string>
#include <utility>
#include <vector>

#include "core/data/PathRules.h"

namespace honokaze::win32 {

namespace {

// The bound is checked first, so a text shorter than at + length never matches and is not read
// past its end. The comparison is ordinal and ignores case, whatever the locale.
bool sameText(const std::wstring& a, std::size_t at, const wchar_t* b, std::size_t length) {
    return at + length <= a.size() &&
           CompareStringOrdinal(a.c_str() + at, static_cast<int>(length), b,
                                static_cast<int>(length), TRUE) == CSTR_EQUAL;
}

// The user's temporary folders, as GetTempPathW gives it (perhaps in short 8.3 names) and in
// long names, as the program's own path comes; each with its closing separator.
std::vector<std::wstring> temporaryFolders() {
    std::vector<std::wstring> folders;
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, path);
    if (length == 0 || length > MAX_PATH) {
        return folders;
    }
    folders.emplace_back(path, length);
    std::wstring longPath(32768, L'\0');
    const DWORD longLength =
        GetLongPathNameW(path, longPath.data(), static_cast<DWORD>(longPath.size()));
    // On success the result excludes the terminating null; a result at or above the buffer size is
    // the size needed. On failure the list keeps just the first form.
    if (longLength != 0 && longLength < longPath.size()) {
        longPath.resize(longLength);
        folders.push_back(std::move(longPath));
    }
    return folders;
}

bool missing(const std::wstring& path) {
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    // Other errors, such as denied access, count as present, so an unreadable folder does not lead
    // to extraction.
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace

std::wstring ProgramFolder::programFile() {
    // Long paths: grow the buffer until the whole name fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        // A cut-off name returns the full buffer size, so only a smaller result is complete.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring ProgramFolder::ofThisProgram() {
    const std::wstring file = programFile();
    return file.empty() ? file : PathRules::programFolderOf(file);
}

bool ProgramFolder::needsExtracting(const std::wstring& folder) {
    for (const std::wstring& temporary : temporaryFolders()) {
        if (liesInZipFolder(folder, temporary)) {
            return true;
        }
    }
    const PathRules paths(folder);
    return missing(paths.cardFolder()) && missing(paths.pictureFolder());
}

bool ProgramFolder::liesInZipFolder(const std::wstring& folder, const std::wstring& temporary) {
    std::wstring prefix = temporary;
    if (prefix.empty()) {
        return false;
    }
    // Without the separator, C:\Temp would also match C:\Temp2.
    if (prefix.back() != L'\\') {
        prefix.push_back(L'\\');
    }
    if (!sameText(folder, 0, prefix.c_str(), prefix.size())) {
        return false;
    }
    // The folder's first name inside the temporary folder: "Temp", digits, "_", a name, ".zip".
    const std::size_t start = prefix.size();
    // With no further separator, find gives npos and the name runs to the end of folder.
    const std::size_t end = std::min(folder.find(L'\\', start), folder.size());
    const std::wstring name = folder.substr(start, end - start);
    constexpr std::size_t kTemp = 4;  // "Temp"
    constexpr std::size_t kZip = 4;   // ".zip"
    // The shortest match is 11 characters, as in Temp1_a.zip; checking this first keeps
    // name.size() - kZip from wrapping.
    if (!sameText(name, 0, L"Temp", kTemp) || name.size() < kTemp + 3 + kZip ||
        !sameText(name, name.size() - kZip, L".zip", kZip)) {
        return false;
    }
    std::size_t at = kTemp;
    while (at < name.size() && std::iswdigit(name[at])) {
        ++at;
    }
    // Temp12_.zip passes the length check but fails here: at is 6, and 7 < 7 is false, so the name
    // part is empty.
    return at > kTemp && at < name.size() && name[at] == L'_' && at + 1 < name.size() - kZip;
}

}  // namespace honokaze::win32
