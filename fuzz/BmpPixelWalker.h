#pragma once

#include <cstdint>
#include <string_view>

#include "core/data/BmpInspector.h"

namespace honokaze::fuzz {

// Decodes every pixel of a checked BMP file, reading the bytes only inside the regions the
// check gave (colour table, pixel data) and painting only inside the rows' bytes (RLE runs may
// reach into a row's padding; what lies there is dropped); a read or a paint outside them ends
// the fuzzer. The sum of the colours as 0x00RRGGBB, to compare with the program's decoders.
class BmpPixelWalker {
public:
    static std::uint64_t walk(std::string_view bytes, const BmpInfo& info);
};

}  // namespace honokaze::fuzz
