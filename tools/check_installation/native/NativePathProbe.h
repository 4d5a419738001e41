#pragma once

#include <string>

#include "tools/check_installation/PathProbe.h"

namespace honokaze {

// What stands at one of the program's paths on the host, through NativePath.
class NativePathProbe final : public PathProbe {
public:
    PathKind kindOf(const std::wstring& path) const override;
};

}  // namespace honokaze
