#include "data/FrameFileReader.h"

#include "app/Messages.h"
#include "data/AppError.h"
#include "data/LineSplitter.h"

namespace honokaze {

FrameFileReader::FrameFileReader(const FileSource& files, const TextDecoder& decoder)
    : files_(files), decoder_(decoder) {}

std::vector<std::wstring> FrameFileReader::readLines(const std::wstring& path) const {
    const std::string bytes = files_.readAll(path);
    std::vector<std::wstring> lines;
    // CR and LF are single bytes in code page 932, never the second byte of a pair, so the
    // lines of the decoded file are the decoded lines: one conversion for the whole file. Only
    // a file that does not decode, or holds a NUL, is gone through line by line below, to name
    // the line at fault.
    if (bytes.find('\0') == std::string::npos) {
        if (const std::optional<std::wstring> text = decoder_.decode(bytes)) {
            for (const std::wstring_view line : LineSplitter::split(std::wstring_view(*text))) {
                lines.emplace_back(line);
            }
            return lines;
        }
    }
    int lineNumber = 0;
    for (std::string_view raw : LineSplitter::split(bytes)) {
        ++lineNumber;
        // A NUL would cut the picture path short and open some other file.
        std::optional<std::wstring> line;
        if (raw.find('\0') == std::string_view::npos) {
            line = decoder_.decode(raw);
        }
        if (!line) {
            throw AppError(Messages::invalidFrameLine(lineNumber), path);
        }
        lines.push_back(std::move(*line));
    }
    return lines;
}

}  // namespace honokaze
