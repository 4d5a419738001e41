#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/data/FileError.h"
#include "core/data/FileSource.h"

namespace honokaze::testsupport {

// Installation files held in memory by exact path; a missing one fails as the real source does.
class MemoryFileSource final : public FileSource {
public:
    std::map<std::wstring, std::string> files;

    std::string readAll(const std::wstring& path) const override { return held(path); }

    // In pieces of a mebibyte, as the real sources read, without a copy of the file.
    void readPieces(const std::wstring& path,
                    const std::function<void(std::string_view)>& take) const override {
        const std::string_view bytes = held(path);
        for (std::size_t at = 0; at < bytes.size(); at += kPieceBytes) {
            take(bytes.substr(at, kPieceBytes));
        }
    }

private:
    static constexpr std::size_t kPieceBytes = 1u << 20;

    const std::string& held(const std::wstring& path) const {
        const auto found = files.find(path);
        if (found == files.end()) {
            throw FileError(FileFault::Missing, path);
        }
        return found->second;
    }
};

}  // namespace honokaze::testsupport
