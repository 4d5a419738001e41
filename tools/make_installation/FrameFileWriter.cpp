/*
 * Encodes the names one by one and gives up at the first that fails, so a caller gets a whole file
 * or nothing; no names give an empty text.
 */
#include "tools/make_installation/FrameFileWriter.h"

namespace honokaze {

std::optional<std::string> FrameFileWriter::bytes(const std::vector<std::u32string>& names) const {
    std::string text;
    for (const std::u32string& name : names) {
        const std::optional<std::string> encoded = encoder_.encode(name);
        if (!encoded) {
            return std::nullopt;
        }
        text += *encoded;
        text += "\r\n";
    }
    return text;
}

}  // namespace honokaze
