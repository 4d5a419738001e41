#pragma once

#include <map>
#include <string>

#include "core/data/AppError.h"
#include "core/data/FileSource.h"

namespace honokaze::testsupport {

// Installation files held in memory by exact path; a missing one fails as the real source does.
class MemoryFileSource final : public FileSource {
public:
    std::map<std::wstring, std::string> files;

    std::string readAll(const std::wstring& path) const override {
        const auto found = files.find(path);
        if (found == files.end()) {
            throw AppError(L"ファイルが見つかりません。", path);
        }
        return found->second;
    }
};

}  // namespace honokaze::testsupport
