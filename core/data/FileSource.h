#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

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

    // The file's bytes; throws FileError naming the file when it is missing, unreadable or
    // larger than kMaxFileBytes.
    virtual std::string readAll(const std::wstring& path) const = 0;

    // The same bytes handed to take piece by piece, in order, so that a reader that keeps only
    // part of a large file never holds all of it; a piece lasts until take returns. The same
    // faults as readAll. Here the whole file is one piece.
    virtual void readPieces(const std::wstring& path,
                            const std::function<void(std::string_view)>& take) const {
        take(readAll(path));
    }
};

}  // namespace honokaze
