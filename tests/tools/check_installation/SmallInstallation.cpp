/*
 * Builds a throwaway folder tree for tests and takes it away again. The constructor clears the
 * folder, makes its two subfolders and fills them through write(); the destructor deletes the
 * whole tree. The text files get their bytes in two steps: cycle() picks the lines and frameFile()
 * joins them. The other methods resolve relative names against the one shared folder_.
 */
#include "tests/tools/check_installation/SmallInstallation.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/app/GameController.h"
#include "core/playback/CardTable.h"
#include "native/NativePath.h"
#include "tools/image/BmpWriter.h"
#include "tools/image/IndexedImage.h"
#include "tools/image/Palette.h"

namespace honokaze::testsupport {

namespace {

namespace fs = std::filesystem;

// Same order as kPictures: line n names picture n, here in code page 932 and there in UTF-8.
// Change both together.
const std::vector<std::string> kLines = {"\x82\xA0", "\x82\xA2", "\x82\xA4"};  // あ い う
const std::vector<std::string> kPictures = {"50/\u3042.bmp", "50/\u3044.bmp", "50/\u3046.bmp"};

// Index 0 is white and 255 black, so a higher shade draws a darker rectangle: 200 comes out as
// grey 55.
std::string picture(std::uint8_t shade, BmpEncoding encoding) {
    IndexedImage image(8, 6, 0);
    image.fillRect(2, 1, 6, 5, shade);
    return BmpWriter::write(image, Palette::gradient({255, 255, 255}, {0, 0, 0}), encoding);
}

}  // namespace

SmallInstallation::SmallInstallation(std::string_view name)
    : folder_(fs::temp_directory_path() / ("honokaze_check_" + std::string(name))) {
    // Clears what an interrupted run left behind. Two live objects must not share a name, or the
    // second would delete the first one's files.
    fs::remove_all(folder_);
    // These come before the writes because an ofstream does not create folders.
    fs::create_directories(folder_ / "fuda");
    fs::create_directories(folder_ / "50");
    write("honokaze.exe", "a stand-in for the program");
    for (int card = CardTable::kFirstCard; card <= CardTable::kLastCard; ++card) {
        // The dereference relies on an entry for each number from kFirstCard to kLastCard.
        const CardEntry entry = *CardTable::lookup(card);
        write("fuda/" + NativePath::utf8(CardTable::fileName(card)),
              frameFile(cycle(entry.frameTotal)));
    }
    write("fuda/test.fuda", frameFile(cycle(GameController::kTestFrameTotal)));
    write(kPictures[0], picture(200, BmpEncoding::Rle8));
    write(kPictures[1], picture(120, BmpEncoding::Uncompressed));
    write(kPictures[2], picture(60, BmpEncoding::Uncompressed));
    write("50/\u984C.bmp", picture(255, BmpEncoding::Uncompressed));  // 題
    write("50/\uFF19.bmp", picture(255, BmpEncoding::Uncompressed));  // ９
}

SmallInstallation::~SmallInstallation() {
    // The error_code overload keeps a failed deletion from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

std::wstring SmallInstallation::wideFolder() const {
    return *NativePath::wide(folder_.string());
}

fs::path SmallInstallation::path(std::string_view relative) const {
    return folder_ / relative;
}

void SmallInstallation::write(std::string_view relative, const std::string& bytes) const {
    std::ofstream stream(path(relative), std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string SmallInstallation::read(std::string_view relative) const {
    std::ifstream stream(path(relative), std::ios::binary);
    std::ostringstream bytes;
    // A missing file and an empty one both give an empty string.
    bytes << stream.rdbuf();
    return bytes.str();
}

void SmallInstallation::remove(std::string_view relative) const {
    // Takes a single file or a whole folder, and a path that does not exist is no error.
    fs::remove_all(path(relative));
}

std::string SmallInstallation::frameFile(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

std::vector<std::string> SmallInstallation::cycle(int count) {
    std::vector<std::string> lines;
    for (int index = 0; index < count; ++index) {
        lines.push_back(kLines[static_cast<std::size_t>(index) % kLines.size()]);
    }
    return lines;
}

}  // namespace honokaze::testsupport
