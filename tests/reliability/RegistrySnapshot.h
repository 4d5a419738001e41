#pragma once

#include <windows.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace honokaze::testsupport {

// The names of the keys under a registry key, a few levels deep, to tell what a run created.
class RegistrySnapshot {
public:
    RegistrySnapshot(HKEY root, const std::wstring& path, int depth);

    std::vector<std::wstring> createdIn(const RegistrySnapshot& later) const;
    std::size_t size() const { return keys_.size(); }

private:
    void add(HKEY key, const std::wstring& path, int depth);

    std::set<std::wstring> keys_;
};

}  // namespace honokaze::testsupport
