#pragma once

#include <string>

namespace honokaze::win32 {

// The folder of the program's own file, whatever the working directory is.
class ProgramFolder {
public:
    static std::wstring ofThisProgram();
};

}  // namespace honokaze::win32
