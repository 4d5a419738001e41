#pragma once

#include <cstddef>
#include <string>

#include "core/data/BmpInspector.h"

namespace honokaze {

// Reads installation files whole. The program only ever reads: nothing here writes.
class FileSource {
public:
    // Larger files are refused before anything is allocated for them. The largest picture an
    // installation may hold, of the most pixels at 32 bits (64 MiB), fits with a mebibyte to
    // spare for its headers, colour table and gaps; frame files share the cap.
    static constexpr std::size_t kMaxFileBytes = BmpInspector::kMaxPixels * 4 + (1u << 20);

    virtual ~FileSource() = default;

    // The file's bytes; throws AppError naming the file when it is missing, unreadable or larger
    // than kMaxFileBytes.
    virtual std::string readAll(const std::wstring& path) const = 0;
};

}  // namespace honokaze
