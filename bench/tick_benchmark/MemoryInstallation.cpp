/*
 * Loads the files of an installation's two folders into memory once, so that later reads measure
 * no disk access. The constructor keys each file by a Windows-style path under kFolder, and
 * readAll looks up that exact string, so a path differing in case or separator is not found.
 */
#include "bench/tick_benchmark/MemoryInstallation.h"

#include <cstddef>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/data/AppError.h"

namespace honokaze::bench {

namespace {

// A file name as the host stores it (UTF-8) in wide characters, whatever the locale says.
std::wstring wideName(const std::string& utf8) {
    std::wstring wide;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload bits. For the bytes C3 A9, length is 2 and the
        // mask 0x1F, leaving 3; the loop then makes 3 << 6 | 0x29 = 0xE9.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length && at + i < utf8.size(); ++i) {
            code = (code << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
        }
        wide.push_back(static_cast<wchar_t>(code));
        at += length;
    }
    return wide;
}

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

MemoryInstallation::MemoryInstallation(const std::filesystem::path& folder) {
    for (const char* sub : {"fuda", "50"}) {
        const std::filesystem::path inner = folder / sub;
        if (!std::filesystem::is_directory(inner)) {
            throw std::runtime_error("no installation at " + folder.string());
        }
        for (const auto& entry : std::filesystem::directory_iterator(inner)) {
            files_[std::wstring(kFolder) + L"\\" + wideName(sub) + L"\\" +
                   wideName(entry.path().filename().string())] = bytesOf(entry.path());
        }
    }
}

std::string MemoryInstallation::readAll(const std::wstring& path) const {
    const auto found = files_.find(path);
    if (found == files_.end()) {
        // A missing file raises the AppError that callers can catch, with the path attached.
        throw AppError(L"ファイルが見つかりません。", path);
    }
    return found->second;
}

}  // namespace honokaze::bench
