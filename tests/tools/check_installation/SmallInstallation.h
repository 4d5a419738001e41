#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace honokaze::testsupport {

// A whole installation in a fresh temporary folder, small enough to write for every test and
// removed at its end. Every card file and the test file name the pictures あ, い and う in
// turn, one line per frame; the pictures are 8 x 6 pixels, あ coded as RLE8, the rest plain.
// Relative paths are UTF-8 with '/' ("50/あ.bmp").
class SmallInstallation {
public:
    explicit SmallInstallation(std::string_view name);
    SmallInstallation(const SmallInstallation&) = delete;
    SmallInstallation& operator=(const SmallInstallation&) = delete;
    ~SmallInstallation();

    const std::filesystem::path& folder() const { return folder_; }
    std::wstring wideFolder() const;
    std::filesystem::path path(std::string_view relative) const;

    void write(std::string_view relative, const std::string& bytes) const;
    std::string read(std::string_view relative) const;
    void remove(std::string_view relative) const;

    // CR LF after every line, the lines already in code page 932.
    static std::string frameFile(const std::vector<std::string>& lines);
    // あ, い, う, あ, ... in code page 932, count of them.
    static std::vector<std::string> cycle(int count);

private:
    std::filesystem::path folder_;
};

}  // namespace honokaze::testsupport
