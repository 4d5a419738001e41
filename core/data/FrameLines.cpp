#include "core/data/FrameLines.h"

#include <stdexcept>
#include <utility>

#include "core/data/LineSplitter.h"

namespace honokaze {

FrameLines::FrameLines(std::string bytes, std::size_t count, const TextDecoder& decoder)
    : bytes_(std::move(bytes)),
      count_(count),
      foreign_(TextEncodings::byMark(bytes_)),
      kept_(LineSplitter::split(bytes_).size()) {
    const bool holdsNul = bytes_.find('\0') != std::string::npos;
    if (!foreign_ && holdsNul) {
        foreign_ = TextEncodings::byNulPattern(bytes_);
    }
    if (foreign_ || (!holdsNul && decodeWhole(decoder))) {
        return;
    }
    // Only text that is not code page 932 is taken for UTF-8.
    if (!holdsNul && TextEncodings::isUtf8(bytes_)) {
        foreign_ = TextEncoding::Utf8;
        return;
    }
    decodeLineByLine(decoder);
}

std::optional<std::wstring_view> FrameLines::line(std::size_t index) const {
    if (index >= count_) {
        throw std::out_of_range("frame file line");
    }
    if (index >= lines_.size() || !lines_[index].readable) {
        return std::nullopt;
    }
    return std::wstring_view(text_).substr(lines_[index].start, lines_[index].length);
}

bool FrameLines::decodeWhole(const TextDecoder& decoder) {
    // CR and LF are single bytes in code page 932, never the second byte of a pair, so the
    // lines of the decoded file are the decoded lines: one conversion for the whole file.
    std::optional<std::wstring> text = decoder.decode(bytes_);
    if (!text) {
        return false;
    }
    text_ = std::move(*text);
    const std::wstring_view whole(text_);
    for (const std::wstring_view line : LineSplitter::split(whole)) {
        lines_.push_back({static_cast<std::size_t>(line.data() - whole.data()), line.size(), true});
    }
    return true;
}

void FrameLines::decodeLineByLine(const TextDecoder& decoder) {
    for (const std::string_view raw : LineSplitter::split(bytes_)) {
        // A NUL would cut the picture path short and open some other file.
        std::optional<std::wstring> line;
        if (raw.find('\0') == std::string_view::npos) {
            line = decoder.decode(raw);
        }
        if (!line) {
            lines_.push_back({0, 0, false});
            continue;
        }
        lines_.push_back({text_.size(), line->size(), true});
        text_ += *line;
    }
}

}  // namespace honokaze
