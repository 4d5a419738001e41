#pragma once

#include <string>

#include "tools/check_installation/PathProbe.h"

namespace honokaze::win32 {

// What stands at a path, from its file attributes.
class Win32PathProbe final : public PathProbe {
public:
    PathKind kindOf(const std::wstring& path) const override;
};

}  // namespace honokaze::win32
