#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace honokaze {

// Every file the program touches lies under its own folder. Paths are built by plain
// concatenation of the folder and fixed pieces: nothing is added, removed or normalised, so a
// folder at a drive root ("C:\") gives two separators in a row after the drive.
class PathRules {
public:
    static constexpr std::wstring_view kProgramFile = L"honokaze.exe";  // beside fuda and 50
    static constexpr std::wstring_view kCardFolder = L"fuda";
    static constexpr std::wstring_view kTestFrameFile = L"test.fuda";
    static constexpr std::wstring_view kPictureFolder = L"50";
    static constexpr std::wstring_view kPictureExtension = L".bmp";
    static constexpr std::wstring_view kTitlePicture = L"\u984C.bmp";  // 題.bmp
    static constexpr std::wstring_view kEndPicture = L"\uFF19.bmp";    // ９.bmp (full-width nine)

    // The longest file or folder name a Windows file system holds.
    static constexpr std::size_t kMaxNameLength = 255;

    explicit PathRules(std::wstring programFolder, wchar_t separator = L'\\');

    // The folder of a program file given by its full path; a drive root keeps its separator.
    static std::wstring programFolderOf(std::wstring_view programFile);
    // The length of the longest name among a path's pieces, split at either separator.
    static std::size_t longestName(std::wstring_view path);

    const std::wstring& programFolder() const { return programFolder_; }
    std::wstring programFile() const;
    std::wstring cardFolder() const;
    std::wstring pictureFolder() const;
    // entry is a card table entry such as "\007.fuda"; its separator is taken as it stands.
    std::wstring cardFrameFile(std::wstring_view entry) const;
    std::wstring testFrameFile() const;
    // line is one frame-file line exactly as read: blanks and separators inside it stay.
    std::wstring framePicture(std::wstring_view line) const;
    std::wstring titlePicture() const;
    std::wstring endPicture() const;

private:
    std::wstring piece(std::wstring_view name) const;

    std::wstring programFolder_;
    wchar_t separator_;
};

}  // namespace honokaze
