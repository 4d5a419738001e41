/*
 * Builds a throwaway data folder with generated pictures and Shift-JIS frame files, and deletes it
 * with its owner. The constructor makes the folder and its two subfolders first, since the writers
 * only create files and need those folders to exist. Pictures go through bmp() and frame files
 * through toShiftJis(), and both end in writeFile(). Removal rests on walkTree(), which reports a
 * folder after its contents.
 */
#include "tests/win32/support/TestInstallation.h"

#include <cstddef>
#include <stdexcept>

namespace honokaze::testsupport {

namespace {

// Low byte first, as BMP headers store numbers: 24 becomes 18 00 in hex.
void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
    }
}

std::wstring makeTempFolder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // Wine gives every run the same process id, and a run that was killed leaves its folders:
    // count on past those.
    static int counter = 0;
    // The counter is static, so a second installation in the same process starts past the first
    // one's number. Only a name already taken is worth another attempt; after a different error
    // the loop ends and the exception follows.
    for (int attempt = 0; attempt < 10000; ++attempt) {
        const std::wstring folder = std::wstring(temp) + L"ほのかぜ テスト " +
                                    std::to_wstring(GetCurrentProcessId()) + L"-" +
                                    std::to_wstring(++counter);
        if (CreateDirectoryW(folder.c_str(), nullptr)) {
            return folder;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            break;
        }
    }
    throw std::runtime_error("cannot create the test folder");
}

}  // namespace

// folder_ is set before the body runs, which cardFolder() and pictureFolder() depend on.
TestInstallation::TestInstallation() : folder_(makeTempFolder()) {
    CreateDirectoryW(cardFolder().c_str(), nullptr);
    CreateDirectoryW(pictureFolder().c_str(), nullptr);
    writePicture(L"題", RGB(250, 240, 220));
    writePicture(L"\uFF19", RGB(20, 20, 120));
}

TestInstallation::~TestInstallation() {
    removeTree(folder_);
}

std::string TestInstallation::bmp(COLORREF colour, int width, int height) {
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 has 15 bytes of colour and a
    // stride of 16, a width of 16 has 48 and needs no padding.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t pixels = stride * static_cast<std::uint32_t>(height);
    std::string out;
    out += "BM";
    // The whole file: 14 bytes of file header, 40 of info header, then the pixels. The default 16
    // by 12 picture has 48 * 12 = 576 bytes of pixels and 630 in all.
    put32(out, 14 + 40 + pixels);
    put32(out, 0);
    put32(out, 14 + 40);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    // A positive height means the bottom row comes first; as the rows are all alike, the loop
    // below need not care.
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, pixels);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            // 24-bit pixels are stored blue, green, red.
            row.push_back(static_cast<char>(GetBValue(colour)));
            row.push_back(static_cast<char>(GetGValue(colour)));
            row.push_back(static_cast<char>(GetRValue(colour)));
        }
        row.resize(stride, '\0');
        out += row;
    }
    return out;
}

std::string TestInstallation::toShiftJis(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    // The first call only measures. The length is passed explicitly, so no terminator is counted
    // or written; a length of 0 would make the call fail, hence the early return for empty text.
    const int size = WideCharToMultiByte(932, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(932, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

void TestInstallation::writeFile(const std::wstring& path, const std::string& bytes) {
    // CREATE_ALWAYS replaces an existing file, so a test can write the same name again with other
    // contents.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot write a test file");
    }
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

void TestInstallation::writePicture(const std::wstring& name, COLORREF colour, int width,
                                    int height) {
    writeFile(pictureFolder() + L"\\" + name + L".bmp", bmp(colour, width, height));
}

void TestInstallation::writeFrameFile(const std::wstring& fileName,
                                      const std::vector<std::wstring>& lines) {
    std::string bytes;
    for (const std::wstring& line : lines) {
        bytes += toShiftJis(line) + "\r\n";
    }
    writeFile(cardFolder() + L"\\" + fileName, bytes);
}

void TestInstallation::writeWholeDeck() {
    for (int card = 1; card <= 100; ++card) {
        std::wstring number = std::to_wstring(card);
        // Pads to three digits: 7 becomes "007" and 100 gets nothing. The subtraction cannot wrap,
        // as card has at most three digits.
        number.insert(0, 3 - number.size(), L'0');
        writeFrameFile(number + L".fuda", {L"c" + std::to_wstring(card)});
        // The factor keeps each colour part within a byte: card 100 gives 200 and 55.
        writePicture(L"c" + std::to_wstring(card), RGB(card * 2, 100, 255 - card * 2), 4, 4);
    }
    std::vector<std::wstring> test;
    for (int i = 0; i < 72; ++i) {
        test.push_back(L"t" + std::to_wstring(i));
        writePicture(test.back(), RGB(i * 3, 200, 50), 4, 4);
    }
    writeFrameFile(L"test.fuda", test);
}

void TestInstallation::remove(const std::wstring& path) {
    // DeleteFileW fails on a folder, so the second call takes that case; it removes only an empty
    // one. A path that does not exist is passed over silently.
    if (!DeleteFileW(path.c_str())) {
        RemoveDirectoryW(path.c_str());
    }
}

void walkTree(const std::wstring& folder,
              const std::function<void(const std::wstring& path, bool isFolder,
                                       const WIN32_FIND_DATAW& found)>& visit,
              int depth) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") {
            continue;
        }
        const std::wstring path = folder + L"\\" + name;
        const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // A link leads elsewhere (Wine links Templates and the like to the home folder, and
        // from there the whole file system is reached): it is seen, never walked.
        const bool link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        // At depth 0 the entries of this folder are still visited, but no subfolder is entered;
        // depth 1 enters the direct subfolders too.
        if (isFolder && !link && depth > 0) {
            walkTree(path, visit, depth - 1);
        }
        // Must stay after the recursion: removeTree() can remove a folder only once it is empty.
        visit(path, isFolder, found);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

void removeTree(const std::wstring& folder) {
    walkTree(folder, [](const std::wstring& path, bool isFolder, const WIN32_FIND_DATAW&) {
        // For a link to a folder this removes the link itself and leaves its target alone.
        if (isFolder) {
            RemoveDirectoryW(path.c_str());
        } else {
            // DeleteFileW refuses read-only files, so the attribute is cleared first.
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(path.c_str());
        }
    });
    RemoveDirectoryW(folder.c_str());
}

}  // namespace honokaze::testsupport
