#pragma once

#include <string>

#include "core/data/BmpInspector.h"
#include "core/data/FileError.h"
#include "core/data/TextEncoding.h"

namespace honokaze {

// What is wrong with one file or folder of an installation.
enum class ProblemKind {
    FolderMissing,      // no installation folder, fuda or 50
    NotAFolder,         // a file stands where one of those folders should
    ProgramMissing,     // no honokaze.exe beside fuda and 50: nothing to play the folder with
    FileMissing,        // no file by that name
    NotAFile,           // a folder stands where the file should
    FileUnreadable,     // there, but reading it fails (fileFault says why)
    FrameFileEncoding,  // a frame file saved in a Unicode form (encoding says which)
    FrameLineInvalid,   // a line that is not Shift-JIS or holds a NUL
    FrameFileEmpty,     // no line at all
    TooManyLines,       // more lines than the frame list holds for the sequence
    FewerLines,         // note: fewer lines than frames, so the lines repeat
    MoreLines,          // note: more lines than frames, so the last ones are never shown
    PictureUnusable,    // refused by the BMP check (bmpFault says why)
    PictureRefused,     // passed the BMP check, but the picture decoder refused it
};

// What a picture is there for: the title and end pictures are named as such.
enum class PictureRole { Other, Title, End };

// One finding of the checker. Files are named as the program builds their paths, relative to
// the installation folder ("50\あ.bmp"); the installation folder itself as it was given.
struct Problem {
    ProblemKind kind = ProblemKind::FileMissing;
    std::wstring file;
    int line = 0;  // 1-based line of file the problem is in; 0 when it is in no line

    // For line counts: how many there are, the frames of the sequence, the most it allows.
    int lines = 0;
    int frameTotal = 0;
    int maxLines = 0;

    FileFault fileFault = FileFault::Unreadable;
    TextEncoding encoding = TextEncoding::Cp932;
    BmpFault bmpFault = BmpFault::NotBmp;
    PictureRole role = PictureRole::Other;

    // For a picture a frame file names: the first line that names it, and how many other
    // shown lines name it too.
    std::wstring namedIn;
    int namedAtLine = 0;
    int otherNames = 0;

    // A note leaves the installation usable; anything else makes a game or the test fail.
    bool isNote() const {
        return kind == ProblemKind::FewerLines || kind == ProblemKind::MoreLines;
    }
};

}  // namespace honokaze
