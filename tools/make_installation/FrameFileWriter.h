#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/make_installation/Cp932Encoder.h"

namespace honokaze {

// The bytes of a frame file: one picture name per line in code page 932, each line ended by
// CR LF, the last one too, and nothing else (no byte order mark, no trailing blank line).
class FrameFileWriter {
public:
    explicit FrameFileWriter(const Cp932Encoder& encoder) : encoder_(encoder) {}

    // Nothing when a name has a character without a CP932 form.
    std::optional<std::string> bytes(const std::vector<std::u32string>& names) const;

private:
    const Cp932Encoder& encoder_;
};

}  // namespace honokaze
