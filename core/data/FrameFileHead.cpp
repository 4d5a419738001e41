#include "core/data/FrameFileHead.h"

#include <utility>

namespace honokaze {

FrameFileHead::FrameFileHead(std::size_t keep, const FrameLines* previous)
    : keep_(keep), previous_(previous), matching_(previous != nullptr) {}

void FrameFileHead::take(std::string_view piece) {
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
        const std::size_t end = piece.find_first_of("\r\n", at);
        const std::size_t stop = end == std::string_view::npos ? piece.size() : end + 1;
        keep(piece.substr(at, stop - at));
        if (end == std::string_view::npos) {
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
