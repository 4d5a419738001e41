#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "core/data/FileSource.h"

namespace honokaze::win32 {

// Reads installation files with the Windows file API. Opens for reading only, and lets other
// programs read, rename or delete the file meanwhile, so an installation can be repaired while
// the program runs.
class Win32FileSource final : public FileSource {
public:
    std::string readAll(const std::wstring& path) const override;

    // The fault shown for a Windows error met while opening or reading a file.
    static std::wstring faultFor(DWORD error);
    // The fault shown when the file at path cannot be opened: also a name too long for the
    // system, whatever error the system gave for it.
    static std::wstring openFault(DWORD error, std::wstring_view path);
};

}  // namespace honokaze::win32
