#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/data/FrameLines.h"

namespace honokaze {

// The first lines of a frame file, taken as its bytes come in, and how many lines it holds in
// all. A file may hold far more lines than a sequence can show; only those that can be shown are
// kept, the rest are counted, so what a read holds does not grow with the file. While the bytes
// are those an earlier read kept, they are compared and neither copied nor looked through for
// line ends: an unchanged file costs one comparison.
class FrameFileHead {
public:
    // keep: the most lines kept (at least 1); previous: the earlier read, or null.
    FrameFileHead(std::size_t keep, const FrameLines* previous);

    // The file's next bytes.
    void take(std::string_view piece);
    // After the last piece.
    void finish();

    // Whether the file keeps the lines of previous and has as many.
    bool sameAsPrevious() const;
    // The lines of the file, kept or not, as LineSplitter counts them.
    std::size_t lineCount() const { return lineEnds_ + (lineOpen_ ? 1 : 0); }
    // The kept lines with their line ends.
    std::string takeBytes();

private:
    // Compares the start of piece with previous's kept bytes; gives what is left to scan.
    std::string_view compareAhead(std::string_view piece);
    // The bytes compared so far, looked through after all, as when they differ from previous's.
    void scanCompared();
    void scan(std::string_view piece);
    void keep(std::string_view bytes);

    std::size_t keep_;
    const FrameLines* previous_;
    bool matching_;   // every kept byte so far is previous's at the same place
    bool comparing_;  // matching, and the bytes not looked through yet
    std::size_t keptBytes_ = 0;
    std::string bytes_;         // the kept bytes, once they differ from previous's
    std::size_t lineEnds_ = 0;  // CR LF counts once
    bool lineOpen_ = false;     // bytes after the last line end
    bool afterCr_ = false;      // the last byte was a CR: an LF next belongs to it
    bool headDone_ = false;     // every byte from here on is counted, not kept
};

}  // namespace honokaze
