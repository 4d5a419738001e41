#pragma once

#include <string>

namespace honokaze {

enum class PathKind { Missing, File, Folder };

// What stands at a path, asked the way the platform resolves the program's paths. The checker
// uses it to tell a missing folder or file from one that is there but cannot be read.
class PathProbe {
public:
    virtual ~PathProbe() = default;

    virtual PathKind kindOf(const std::wstring& path) const = 0;
};

}  // namespace honokaze
