#pragma once

#include <string>

#include "core/data/FileSource.h"

namespace honokaze {

// Reads installation files on the host with the C++ library, resolving the program's Windows
// paths through NativePath. Only reads.
class NativeFileSource final : public FileSource {
public:
    std::string readAll(const std::wstring& path) const override;
};

}  // namespace honokaze
