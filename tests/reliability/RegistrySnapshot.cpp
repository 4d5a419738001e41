/*
 * The constructor puts the names in upper case, then add walks the subkeys depth first, counting
 * each one and keeping the paths that hold a name. createdIn subtracts this snapshot's paths from
 * the later one's, so both must be taken with the same root, path, depth and names.
 */
#include "tests/reliability/RegistrySnapshot.h"

#include <cstddef>
#include <string>
#include <vector>

namespace honokaze::testsupport {

namespace {

std::wstring upper(std::wstring text) {
    if (!text.empty()) {
        CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    }
    return text;
}

}  // namespace

RegistrySnapshot::RegistrySnapshot(HKEY root, const std::wstring& path, int depth,
                                   const std::vector<std::wstring>& names) {
    for (const std::wstring& name : names) {
        names_.push_back(upper(name));
    }
    HKEY key = nullptr;
    // If the key cannot be opened, the snapshot stays empty and size() is 0.
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
        add(key, path, depth);
        RegCloseKey(key);
    }
}

bool RegistrySnapshot::named(const std::wstring& path) const {
    const std::wstring upperPath = upper(path);
    for (const std::wstring& name : names_) {
        // The whole path is searched, so every key below a matching one matches too.
        if (upperPath.find(name) != std::wstring::npos) {
            return true;
        }
    }
    return false;
}

void RegistrySnapshot::add(HKEY key, const std::wstring& path, int depth) {
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        // The call overwrites length with the name's length, so it is set again each turn.
        DWORD length = 256;
        if (RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        const std::wstring child = path + L"\\" + std::wstring(name, length);
        ++seen_;
        if (named(child)) {
            keys_.insert(child);
        }
        HKEY sub = nullptr;
        // Depth 1 lists the direct subkeys only; depth 2 adds theirs.
        if (depth > 1 && RegOpenKeyExW(key, name, 0, KEY_READ, &sub) == ERROR_SUCCESS) {
            add(sub, child, depth - 1);
            RegCloseKey(sub);
        }
    }
}

std::vector<std::wstring> RegistrySnapshot::createdIn(const RegistrySnapshot& later) const {
    std::vector<std::wstring> created;
    for (const std::wstring& key : later.keys_) {
        if (!keys_.contains(key)) {
            created.push_back(key);
        }
    }
    return created;
}

}  // namespace honokaze::testsupport
