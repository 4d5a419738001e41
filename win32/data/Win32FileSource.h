#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/data/FileError.h"
#include "core/data/FileSource.h"
#include "win32/common/UniqueHandles.h"

namespace honokaze::win32 {

// Reads installation files with the Windows file API. Opens for reading only, and lets other
// programs read, rename or delete the file meanwhile, so an installation can be repaired while
// the program runs.
class Win32FileSource final : public FileSource {
public:
    std::string readAll(const std::wstring& path) const override;
    // A mebibyte at a time.
    void readPieces(const std::wstring& path,
                    const std::function<void(std::string_view)>& take) const override;

    // The cause shown for a Windows error met while opening or reading a file.
    static FileFault faultFor(DWORD error);
    // The cause shown when the file at path cannot be opened: also a name too long for the
    // system, whatever error the system gave for it.
    static FileFault openFault(DWORD error, std::wstring_view path);

private:
    // The file opened for reading, and its size within kMaxFileBytes; throws FileError.
    static unique_hfile open(const std::wstring& path, std::size_t& size);
    // Reads up to wanted bytes into at; 0 at the end of the file. Throws FileError.
    static std::size_t readSome(HANDLE file, char* at, std::size_t wanted,
                                const std::wstring& path);
};

}  // namespace honokaze::win32
