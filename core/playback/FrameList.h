#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/data/FrameLines.h"

namespace honokaze {

// The frames of the sequence that plays, one row per frame-file line read. A row refers to its
// line in the read it came from, and the reads are kept once each, so a sequence that reads
// the same file on every tick holds its lines once however many rows refer to them. Row numbers
// are 16-bit, so the list holds rows 0 to 32767.
class FrameList {
public:
    static constexpr int kMaxRows = 32768;

    // What a row holds: a line of one read of the frame file.
    struct Row {
        const FrameLines& read;
        std::size_t line;
    };

    int size() const { return static_cast<int>(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    // Appends when row equals size(), replaces a row below it. The caller keeps row in range.
    void write(int row, const std::shared_ptr<const FrameLines>& read, std::size_t line);
    Row row(int row) const;
    // The read of the row written last, to share with the next read of the same bytes.
    const std::shared_ptr<const FrameLines>& lastRead() const;
    int currentRow() const { return currentRow_; }
    void setCurrentRow(int row);
    void clear();

private:
    struct Reference {
        std::uint32_t read;  // index into reads_
        std::uint32_t line;
    };

    std::vector<std::shared_ptr<const FrameLines>> reads_;
    std::vector<Reference> rows_;
    int currentRow_ = -1;
};

}  // namespace honokaze
