#include "playback/FrameList.h"

#include <stdexcept>
#include <utility>

namespace honokaze {

void FrameList::write(int row, std::wstring path) {
    if (row < 0 || row > size() || row >= kMaxRows) {
        throw std::out_of_range("frame list row");
    }
    if (row == size()) {
        rows_.push_back(std::move(path));
    } else {
        rows_[static_cast<std::size_t>(row)] = std::move(path);
    }
}

void FrameList::setCurrentRow(int row) {
    if (row < 0 || row >= size()) {
        throw std::out_of_range("frame list row");
    }
    currentRow_ = row;
}

void FrameList::clear() {
    rows_.clear();
    rows_.shrink_to_fit();  // a card's rows are dropped for good: memory stays flat over a game
    currentRow_ = -1;
}

}  // namespace honokaze
