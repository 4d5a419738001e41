#pragma once

#include <cstddef>
#include <string>

namespace honokaze {

// Reads installation files whole. The program only ever reads: nothing here writes.
class FileSource {
public:
    // Larger files are refused before anything is allocated for them.
    static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

    virtual ~FileSource() = default;

    // The file's bytes; throws AppError naming the file when it is missing, unreadable or larger
    // than kMaxFileBytes.
    virtual std::string readAll(const std::wstring& path) const = 0;
};

}  // namespace honokaze
