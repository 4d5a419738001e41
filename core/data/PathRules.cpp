/*
 * Derives every path from one stored folder and separator, as text only, without looking at the
 * disk. programFolderOf can supply the folder that the constructor keeps, and the other members
 * append names to it, mostly through piece, which puts the separator in front.
 */
#include "core/data/PathRules.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace honokaze {

PathRules::PathRules(std::wstring programFolder, wchar_t separator)
    : programFolder_(std::move(programFolder)), separator_(separator) {}

std::size_t PathRules::longestName(std::wstring_view path) {
    std::size_t longest = 0;
    std::size_t start = 0;
    // Runs once more when start equals the size, for the empty piece after a final separator.
    // "C:\ab\c.bmp" has pieces of 2, 2 and 5 characters, so the result is 5.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find_first_of(L"\\/", start), path.size());
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    return longest;
}

std::wstring PathRules::programFolderOf(std::wstring_view programFile) {
    const std::size_t cut = programFile.find_last_of(L"\\/");
    if (cut == std::wstring_view::npos) {
        return std::wstring(programFile);
    }
    std::wstring folder(programFile.substr(0, cut));
    // "C:\honokaze.exe" lives in "C:\", not in "C:" (which would mean the drive's current folder).
    const bool driveRoot = folder.size() == 2 && folder[1] == L':';
    // A cut at index 0, as in "/app", leaves an empty folder; putting the separator back gives
    // "/".
    const bool posixRoot = folder.empty();
    if (driveRoot || posixRoot) {
        folder.push_back(programFile[cut]);
    }
    return folder;
}

std::wstring PathRules::piece(std::wstring_view name) const {
    std::wstring result(1, separator_);
    result.append(name);
    return result;
}

std::wstring PathRules::programFile() const {
    return programFolder_ + piece(kProgramFile);
}

std::wstring PathRules::cardFolder() const {
    return programFolder_ + piece(kCardFolder);
}

std::wstring PathRules::pictureFolder() const {
    return programFolder_ + piece(kPictureFolder);
}

std::wstring PathRules::cardFrameFile(std::wstring_view entry) const {
    std::wstring path = cardFolder();
    // No separator is added here, so an entry without its own would run straight on from the
    // folder's name.
    path.append(entry);
    return path;
}

std::wstring PathRules::testFrameFile() const {
    return cardFolder() + piece(kTestFrameFile);
}

// With the folder "C:\h", the line "a" gives "C:\h\50\a.bmp"; the extension is added whatever the
// line ends in.
std::wstring PathRules::framePicture(std::wstring_view line) const {
    std::wstring path = pictureFolder();
    path.push_back(separator_);
    path.append(line);
    path.append(kPictureExtension);
    return path;
}

std::wstring PathRules::titlePicture() const {
    return pictureFolder() + piece(kTitlePicture);
}

std::wstring PathRules::endPicture() const {
    return pictureFolder() + piece(kEndPicture);
}

}  // namespace honokaze
