#include "core/data/FrameFileHead.h"

#include <algorithm>
#include <utility>

namespace honokaze {

FrameFileHead::FrameFileHead(std::size_t keep, const FrameLines* previous)
    : keep_(keep),
      previous_(previous),
      matching_(previous != nullptr),
      comparing_(previous != nullptr) {}

void FrameFileHead::take(std::string_view piece) {
    if (comparing_) {
        piece = compareAhead(piece);
    }
    scan(piece);
}

void FrameFileHead::finish() {
    if (comparing_) {
        scanCompared();  // the file ended inside previous's kept bytes
    }
}

std::string_view FrameFileHead::compareAhead(std::string_view piece) {
    const std::string& before = previous_->bytes();
    const std::size_t length = std::min(piece.size(), before.size() - keptBytes_);
    if (before.compare(keptBytes_, length, piece.data(), length) != 0) {
        scanCompared();
        return piece;
    }
    keptBytes_ += length;
    if (keptBytes_ < before.size()) {
        return {};
    }
    // All of previous's kept bytes: the line ends among them are those of its kept lines.
    comparing_ = false;
    const char last = before.empty() ? '\n' : before.back();
    lineOpen_ = last != '\r' && last != '\n';
    afterCr_ = last == '\r';
    lineEnds_ = previous_->keptLines() - (lineOpen_ ? 1 : 0);
    return piece.substr(length);
}

void FrameFileHead::scanCompared() {
    comparing_ = false;
    const std::size_t compared = keptBytes_;
    keptBytes_ = 0;
    scan(std::string_view(previous_->bytes()).substr(0, compared));
}

void FrameFileHead::scan(std::string_view piece) {
    // The next CR and the next LF, each searched for again only once passed: memchr's pace
    // however long the lines, and no second pass over a piece without one of them.
    const auto next = [piece](char byte, std::size_t from) {
        return std::min(piece.find(byte, from), piece.size());
    };
    std::size_t nextCr = next('\r', 0);
    std::size_t nextLf = next('\n', 0);
    std::size_t at = 0;
    while (at < piece.size()) {
        if (afterCr_) {
            afterCr_ = false;
            if (piece[at] == '\n') {
                keep(piece.substr(at, 1));
                ++at;
            }
            continue;
        }
        headDone_ = headDone_ || lineEnds_ >= keep_;
        if (nextCr < at) {
            nextCr = next('\r', at);
        }
        if (nextLf < at) {
            nextLf = next('\n', at);
        }
        const std::size_t end = std::min(nextCr, nextLf);
        const std::size_t stop = end == piece.size() ? end : end + 1;
        keep(piece.substr(at, stop - at));
        if (end == piece.size()) {
            lineOpen_ = true;
        } else {
            ++lineEnds_;
            lineOpen_ = false;
            afterCr_ = piece[end] == '\r';
        }
        at = stop;
    }
}

void FrameFileHead::keep(std::string_view bytes) {
    if (headDone_) {
        return;
    }
    if (matching_) {
        const std::string& before = previous_->bytes();
        if (before.size() - keptBytes_ >= bytes.size() &&
            before.compare(keptBytes_, bytes.size(), bytes) == 0) {
            keptBytes_ += bytes.size();
            return;
        }
        bytes_.assign(before, 0, keptBytes_);
        matching_ = false;
    }
    bytes_ += bytes;
    keptBytes_ += bytes.size();
}

bool FrameFileHead::sameAsPrevious() const {
    return matching_ && keptBytes_ == previous_->bytes().size() && lineCount() == previous_->size();
}

std::string FrameFileHead::takeBytes() {
    if (matching_) {
        bytes_.assign(previous_->bytes(), 0, keptBytes_);
        matching_ = false;
    }
    bytes_.shrink_to_fit();  // the read holds them for as long as its sequence plays
    return std::move(bytes_);
}

}  // namespace honokaze
