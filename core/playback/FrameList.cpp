/*
 * Keeps each row as a pair of indices, one into the reads held and one into that read's lines, so
 * the text is stored per read and not per row. write fills both vectors, row follows a pair back
 * to its read, and clear empties both together, because a pair means nothing without its read.
 */
#include "core/playback/FrameList.h"

#include <stdexcept>

namespace honokaze {

void FrameList::write(int row, const std::shared_ptr<const FrameLines>& read, std::size_t line) {
    if (row < 0 || row > size() || row >= kMaxRows || !read || line >= read->size()) {
        throw std::out_of_range("frame list row");
    }
    // Pointers are compared, not text, and only with the newest entry: a read written line by line
    // is added once.
    if (reads_.empty() || reads_.back() != read) {
        reads_.push_back(read);
    }
    const Reference reference{static_cast<std::uint32_t>(reads_.size() - 1),
                              static_cast<std::uint32_t>(line)};
    if (row == size()) {
        rows_.push_back(reference);
    } else {
        rows_[static_cast<std::size_t>(row)] = reference;
    }
}

FrameList::Row FrameList::row(int row) const {
    const Reference& reference = rows_.at(static_cast<std::size_t>(row));
    return Row{*reads_[reference.read], reference.line};
}

const std::shared_ptr<const FrameLines>& FrameList::lastRead() const {
    static const std::shared_ptr<const FrameLines> kNone;
    return reads_.empty() ? kNone : reads_.back();
}

void FrameList::setCurrentRow(int row) {
    if (row < 0 || row >= size()) {
        throw std::out_of_range("frame list row");
    }
    currentRow_ = row;
}

void FrameList::clear() {
    reads_.clear();
    reads_.shrink_to_fit();
    rows_.clear();
    rows_.shrink_to_fit();  // a card's rows are dropped for good: memory stays flat over a game
    currentRow_ = -1;
}

}  // namespace honokaze
