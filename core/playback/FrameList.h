#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace honokaze {

// The picture paths of the sequence that plays, one row per frame-file line read. Row numbers
// are 16-bit, so the list holds rows 0 to 32767.
class FrameList {
public:
    static constexpr int kMaxRows = 32768;

    int size() const { return static_cast<int>(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    // Appends when row equals size(), replaces a row below it. The caller keeps row in range.
    void write(int row, std::wstring path);
    const std::wstring& row(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
    int currentRow() const { return currentRow_; }
    void setCurrentRow(int row);
    void clear();

private:
    std::vector<std::wstring> rows_;
    int currentRow_ = -1;
};

}  // namespace honokaze
