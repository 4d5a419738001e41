#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/TextDecoder.h"
#include "core/data/TextEncoding.h"

namespace honokaze {

// One read of a frame file: the bytes of its first lines, those lines converted from code page
// 932, and how many lines the file holds in all. Lines past the ones a sequence can show are
// counted, not kept. A line whose bytes do not convert, or that holds a NUL, is kept as
// unreadable: it fails only where it is shown, so a bad line that a sequence never reaches does
// not stop it. A file saved in a Unicode form (TextEncodings) is known as such and no line of it
// is read.
class FrameLines {
public:
    // bytes: the kept lines with their line ends; count: the file's lines, kept or not.
    FrameLines(std::string bytes, std::size_t count, const TextDecoder& decoder);

    // Every line of the file, the ones not kept included.
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The line at index (from 0), or nothing when its bytes are not valid Shift-JIS or it lies
    // past the lines kept.
    std::optional<std::wstring_view> line(std::size_t index) const;
    // The Unicode form the file was saved in, or nothing for code page 932.
    std::optional<TextEncoding> foreignEncoding() const { return foreign_; }
    // The bytes of the kept lines, to compare the next read with, and how many lines they hold.
    const std::string& bytes() const { return bytes_; }
    std::size_t keptLines() const { return kept_; }

private:
    struct Line {
        std::size_t start;
        std::size_t length;
        bool readable;
    };

    bool decodeWhole(const TextDecoder& decoder);
    void decodeLineByLine(const TextDecoder& decoder);

    std::string bytes_;
    std::size_t count_;
    std::optional<TextEncoding> foreign_;
    std::size_t kept_ = 0;
    std::wstring text_;  // the converted text the readable lines lie in
    std::vector<Line> lines_;
};

}  // namespace honokaze
