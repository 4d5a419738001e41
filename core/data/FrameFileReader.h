#pragma once

#include <string>
#include <vector>

#include "data/FileSource.h"
#include "data/TextDecoder.h"

namespace honokaze {

// Reads a frame file from its start: one picture name per line, converted from code page 932.
// Nothing is remembered between reads, so a file replaced while the program runs is used in
// its new form from its next read on.
class FrameFileReader {
public:
    FrameFileReader(const FileSource& files, const TextDecoder& decoder);

    // The file's lines in order, possibly none. Throws AppError naming the file when it cannot be
    // read, or naming the line when its bytes are not valid Shift-JIS or hold a NUL character.
    std::vector<std::wstring> readLines(const std::wstring& path) const;

private:
    const FileSource& files_;
    const TextDecoder& decoder_;
};

}  // namespace honokaze
