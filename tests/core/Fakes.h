/*
 * Replaces the disk and the clock for the core tests with an in-memory map of files that logs its
 * reads and a counter that gives predictable times.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/app/Clock.h"
#include "core/data/AppError.h"
#include "core/data/FileSource.h"
#include "core/data/TextDecoder.h"

namespace honokaze::fakes {

// Installation files held in memory, by exact path.
class FakeFileSource final : public FileSource {
public:
    std::map<std::wstring, std::string> files;
    mutable std::vector<std::wstring> reads;

    std::string readAll(const std::wstring& path) const override {
        // Logged before the lookup, so a read that fails is counted too.
        reads.push_back(path);
        const auto found = files.find(path);
        if (found == files.end()) {
            throw AppError(L"ファイルが見つかりません。", path);
        }
        return found->second;
    }
};

class FixedClock final : public Clock {
public:
    mutable std::uint64_t value = 12345;
    // Gives 12345, then 12346 and so on, so readings in a row differ.
    std::uint64_t now() const override { return value++; }
};

}  // namespace honokaze::fakes
