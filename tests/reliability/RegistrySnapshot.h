#pragma once

#include <windows.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace honokaze::testsupport {

// The keys under a registry key, a few levels deep, whose path holds one of the given names
// (in any case): to tell what a run created under names of its own. Windows and Wine write
// keys of their own under HKCU\Software while a program runs (input method, settings caches),
// so only what bears the program's names can be the program's.
class RegistrySnapshot {
public:
    RegistrySnapshot(HKEY root, const std::wstring& path, int depth,
                     const std::vector<std::wstring>& names);

    std::vector<std::wstring> createdIn(const RegistrySnapshot& later) const;
    // How many keys were looked at, whatever their names.
    std::size_t size() const { return seen_; }

private:
    void add(HKEY key, const std::wstring& path, int depth);
    bool named(const std::wstring& path) const;

    std::vector<std::wstring> names_;  // in upper case
    std::set<std::wstring> keys_;
    std::size_t seen_ = 0;
};

}  // namespace honokaze::testsupport
