#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "core/data/FileSource.h"
#include "core/data/FrameLines.h"
#include "core/data/TextDecoder.h"

namespace honokaze {

// Reads a frame file from its start: one picture name per line, converted from code page 932.
// Every read takes the file's bytes again, so a file replaced while the program runs is used in
// its new form from its next read on.
class FrameFileReader {
public:
    FrameFileReader(const FileSource& files, const TextDecoder& decoder);

    // The file's lines in order, possibly none; of them the first keep (at least 1) are kept,
    // the rest counted (FrameFileHead). When the file keeps the lines previous was made from and
    // has as many, previous itself, with nothing converted again. Throws FileError naming the
    // file when it cannot be read; a line that is not valid Shift-JIS is marked, not refused,
    // and a file in a Unicode form is known as such (FrameLines).
    std::shared_ptr<const FrameLines> read(
        const std::wstring& path, std::size_t keep,
        const std::shared_ptr<const FrameLines>& previous = {}) const;

private:
    const FileSource& files_;
    const TextDecoder& decoder_;
};

}  // namespace honokaze
