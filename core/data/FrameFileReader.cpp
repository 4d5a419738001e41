#include "core/data/FrameFileReader.h"

#include <string_view>

#include "core/data/FrameFileHead.h"

namespace honokaze {

FrameFileReader::FrameFileReader(const FileSource& files, const TextDecoder& decoder)
    : files_(files), decoder_(decoder) {}

std::shared_ptr<const FrameLines> FrameFileReader::read(
    const std::wstring& path, std::size_t keep,
    const std::shared_ptr<const FrameLines>& previous) const {
    FrameFileHead head(keep, previous.get());
    files_.readPieces(path, [&head](std::string_view piece) { head.take(piece); });
    head.finish();
    // A sequence reads its file on every tick: an unchanged file keeps its lines once.
    if (head.sameAsPrevious()) {
        return previous;
    }
    const std::size_t count = head.lineCount();
    return std::make_shared<const FrameLines>(head.takeBytes(), count, decoder_);
}

}  // namespace honokaze
