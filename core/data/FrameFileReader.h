#pragma once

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

    // The file's lines in order, possibly none. When its bytes are those previous was made
    // from, previous itself, with nothing converted again. Throws AppError naming the file when
    // it cannot be read; a line that is not valid Shift-JIS is marked, not refused (FrameLines).
    std::shared_ptr<const FrameLines> read(
        const std::wstring& path, const std::shared_ptr<const FrameLines>& previous = {}) const;

private:
    const FileSource& files_;
    const TextDecoder& decoder_;
};

}  // namespace honokaze
