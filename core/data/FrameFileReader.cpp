#include "core/data/FrameFileReader.h"

#include <utility>

namespace honokaze {

FrameFileReader::FrameFileReader(const FileSource& files, const TextDecoder& decoder)
    : files_(files), decoder_(decoder) {}

std::shared_ptr<const FrameLines> FrameFileReader::read(
    const std::wstring& path, const std::shared_ptr<const FrameLines>& previous) const {
    std::string bytes = files_.readAll(path);
    // A sequence reads its file on every tick: an unchanged file keeps its lines once.
    if (previous && previous->readFrom(bytes)) {
        return previous;
    }
    return std::make_shared<const FrameLines>(std::move(bytes), decoder_);
}

}  // namespace honokaze
