#pragma once

#include "tools/check_installation/InstallationAccess.h"
#include "tools/check_installation/windows/DibPictureLoader.h"
#include "tools/check_installation/windows/Win32PathProbe.h"
#include "win32/data/Cp932Decoder.h"
#include "win32/data/Win32FileSource.h"

namespace honokaze::win32 {

// The program's own ways into an installation on Windows, as the checker takes them: its file
// access, code page 932 and picture loading, so that a check reads exactly as a game does.
class Win32InstallationAccess {
public:
    Win32InstallationAccess() : pictures_(files_) {}
    Win32InstallationAccess(const Win32InstallationAccess&) = delete;
    Win32InstallationAccess& operator=(const Win32InstallationAccess&) = delete;

    InstallationAccess access() const { return {files_, decoder_, pictures_, probe_}; }

private:
    Win32FileSource files_;
    Cp932Decoder decoder_;
    DibPictureLoader pictures_;
    Win32PathProbe probe_;
};

}  // namespace honokaze::win32
