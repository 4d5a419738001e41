#pragma once

#include <windows.h>

#include <string>

namespace honokaze::win32 {

// What the system says of one of its error codes, in the user's language, without the line
// end it ends with; the code in digits where the system has no text for it.
class SystemError {
public:
    static std::wstring describe(DWORD code);
};

}  // namespace honokaze::win32
