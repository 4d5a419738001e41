#pragma once

#include <windows.h>

#include <string>

#include "tools/common/SystemCause.h"

namespace honokaze::win32 {

// The cause of a failed Win32 file call on path: its code sorted into the causes a user acts on,
// with the system's own text (in Japanese where Windows has it, else in the user's language)
// for the rest. A missing path is told apart as a missing drive, a file standing where a folder
// should, or a missing folder.
SystemCause windowsCause(DWORD code, const std::wstring& path);

}  // namespace honokaze::win32
