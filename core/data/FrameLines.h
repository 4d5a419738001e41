#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/TextDecoder.h"

namespace honokaze {

// One read of a frame file: its bytes and its lines, converted from code page 932. A line whose
// bytes do not convert, or that holds a NUL, is kept as unreadable: it fails only where it is
// shown, so a bad line that a sequence never reaches does not stop it.
class FrameLines {
public:
    FrameLines(std::string bytes, const TextDecoder& decoder);

    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    // The line at index (from 0), or nothing when its bytes are not valid Shift-JIS.
    std::optional<std::wstring_view> line(std::size_t index) const;
    // Whether this read was made from exactly these bytes.
    bool readFrom(std::string_view bytes) const { return bytes_ == bytes; }

private:
    struct Line {
        std::size_t start;
        std::size_t length;
        bool readable;
    };

    bool decodeWhole(const TextDecoder& decoder);
    void decodeLineByLine(const TextDecoder& decoder);

    std::string bytes_;
    std::wstring text_;  // the converted text the readable lines lie in
    std::vector<Line> lines_;
};

}  // namespace honokaze
