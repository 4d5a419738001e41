#pragma once

#include <string>

namespace honokaze::win32 {

// The folder of the program's own file, whatever the working directory is.
class ProgramFolder {
public:
    static std::wstring ofThisProgram();
    // The program's own file.
    static std::wstring programFile();

    // Whether the program was started where its installation cannot be: from the temporary
    // folder Explorer runs a program inside a ZIP from (only the program is taken out there),
    // or from a folder that holds neither the card folder nor the picture folder.
    static bool needsExtracting(const std::wstring& folder);
    // Whether folder lies in one of Explorer's temporary ZIP folders, "Temp1_<name>.zip" (or
    // Temp2_ and on) right inside temporary, the user's temporary folder; letter case aside.
    static bool liesInZipFolder(const std::wstring& folder, const std::wstring& temporary);
};

}  // namespace honokaze::win32
