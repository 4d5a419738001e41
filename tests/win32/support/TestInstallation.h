#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace honokaze::testsupport {

// An installation of the program's data in a fresh temporary folder whose path holds spaces
// and Japanese characters, removed again at the end of the test.
class TestInstallation {
public:
    // with the title and end pictures, no card files
    TestInstallation();
    TestInstallation(const TestInstallation&) = delete;
    TestInstallation& operator=(const TestInstallation&) = delete;
    ~TestInstallation();

    const std::wstring& folder() const { return folder_; }
    std::wstring cardFolder() const { return folder_ + L"\\fuda"; }
    std::wstring pictureFolder() const { return folder_ + L"\\50"; }

    // A 24-bit picture of one colour.
    void writePicture(const std::wstring& name, COLORREF colour, int width = 16, int height = 12);
    // A frame file of the given lines in Shift-JIS, CR LF after each.
    void writeFrameFile(const std::wstring& fileName, const std::vector<std::wstring>& lines);
    // Frame files 001 to 100 naming one picture each ("c1" to "c100"), with those pictures,
    // and the test file naming 72 pictures "t0" to "t71".
    void writeWholeDeck();
    void writeFile(const std::wstring& path, const std::string& bytes);
    void remove(const std::wstring& path);

    static std::string bmp(COLORREF colour, int width, int height);
    static std::string toShiftJis(const std::wstring& text);

private:
    std::wstring folder_;
};

// Everything in a folder, depth first: visit(path, isFolder, found) for each file, and for
// each folder once everything in it has been visited; the folder itself is not visited. Folders
// deeper than depth below it, and links to folders, are visited but not entered.
void walkTree(const std::wstring& folder,
              const std::function<void(const std::wstring& path, bool isFolder,
                                       const WIN32_FIND_DATAW& found)>& visit,
              int depth = std::numeric_limits<int>::max());

// Removes a folder and everything in it.
void removeTree(const std::wstring& folder);

}  // namespace honokaze::testsupport
