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
