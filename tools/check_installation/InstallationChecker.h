#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/data/FileError.h"
#include "core/data/FrameFileReader.h"
#include "core/data/PathRules.h"
#include "tools/check_installation/CheckReport.h"
#include "tools/check_installation/InstallationAccess.h"

namespace honokaze {

// Checks an installation for everything a game and the test touch, without showing anything:
// the card and picture folders, the 100 card frame files and the test file (readable, valid
// Shift-JIS, at least one line, not more than the frame list holds), every picture a shown
// frame names (the first min(lines, frames) lines of each file, each picture once however many
// lines name it), and the title and end pictures. Reads and loads through the platform's
// access, as the program does.
//
//     const CheckReport report = InstallationChecker(access, L"C:\\karuta").check();
class InstallationChecker {
public:
    InstallationChecker(const InstallationAccess& access, std::wstring folder);

    CheckReport check() const;

private:
    // The first shown line naming a picture, and how many other shown lines name it.
    struct PictureUse {
        std::wstring namedIn;
        int namedAtLine = 0;
        int otherNames = 0;
    };

    // The pictures frame files name, in the order they were first named.
    struct NamedPictures {
        std::vector<std::wstring> order;
        std::map<std::wstring, PictureUse> uses;
    };

    void checkFrameFile(const std::wstring& path, int frameTotal, CheckReport& report,
                        NamedPictures& named) const;
    // A problem when no folder stands at the path.
    std::optional<Problem> folderFault(const std::wstring& path) const;
    void checkPicture(const std::wstring& path, PictureRole role, const PictureUse* use,
                      CheckReport& report) const;
    Problem pictureFault(const std::wstring& path) const;
    // A file that could not be read, by the cause the program's message names.
    Problem fileProblem(const FileError& error) const;
    Problem problemAt(ProblemKind kind, const std::wstring& path) const;
    std::wstring relative(const std::wstring& path) const;

    InstallationAccess access_;
    PathRules paths_;
    FrameFileReader reader_;
};

}  // namespace honokaze
