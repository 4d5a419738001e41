#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "core/data/FileSource.h"

namespace honokaze::bench {

// An installation held in memory under the folder "C:\demo": the files of a folder on disk
// (fuda\ and 50\), read once, so that a benchmark of the portable code measures no disk.
class MemoryInstallation final : public FileSource {
public:
    static constexpr const wchar_t* kFolder = L"C:\\demo";

    // Reads fuda/*.fuda and 50/*.bmp; throws std::runtime_error when the folder has none.
    explicit MemoryInstallation(const std::filesystem::path& folder);

    std::string readAll(const std::wstring& path) const override;
    // Puts a file in (or replaces it), by its path under kFolder.
    void put(const std::wstring& path, std::string bytes) { files_[path] = std::move(bytes); }

private:
    std::map<std::wstring, std::string> files_;
};

}  // namespace honokaze::bench
