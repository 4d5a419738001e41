/*
 * Tells a folder, a file and nothing apart on the host, following symbolic links.
 */
#include "tools/check_installation/native/NativePathProbe.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "native/NativePath.h"

namespace honokaze {

PathKind NativePathProbe::kindOf(const std::wstring& path) const {
    std::error_code error;
    // With the error_code, a file system error does not throw; the returned type decides.
    const std::filesystem::file_status status =
        std::filesystem::status(NativePath::of(path), error);
    if (!std::filesystem::exists(status)) {
        return PathKind::Missing;
    }
    return std::filesystem::is_directory(status) ? PathKind::Folder : PathKind::File;
}

}  // namespace honokaze
