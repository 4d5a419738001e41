#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/data/FileSource.h"

namespace honokaze {

// Reads installation files on the host with the C++ library, resolving the program's Windows
// paths through NativePath. Only reads, with the causes Win32FileSource gives for the same
// cases.
class NativeFileSource final : public FileSource {
public:
    std::string readAll(const std::wstring& path) const override;
    // A mebibyte at a time.
    void readPieces(const std::wstring& path,
                    const std::function<void(std::string_view)>& take) const override;

private:
    // The file's size within kMaxFileBytes; throws FileError when it cannot be read.
    static std::uintmax_t checkedSize(const std::wstring& path, const std::filesystem::path& file);
};

}  // namespace honokaze
