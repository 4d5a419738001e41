/*
 * Sorts a path into missing, folder or file by one attribute query, without opening it.
 */
#include "tools/check_installation/windows/Win32PathProbe.h"

#include <windows.h>

#include <string>

namespace honokaze::win32 {

PathKind Win32PathProbe::kindOf(const std::wstring& path) const {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    // Any failed query counts as missing, whatever its cause.
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return PathKind::Missing;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::Folder : PathKind::File;
}

}  // namespace honokaze::win32
