#pragma once

#include <cstdint>
#include <string_view>

#include "core/data/BmpInspector.h"

namespace honokaze::fuzz {

// Decodes every pixel of a checked BMP file the way GDI does, reading the bytes only inside
// the regions the check gave (colour table, pixel data) and painting only inside the picture;
// a read or a paint outside them ends the fuzzer. The sum of the colours, so that nothing
// is optimised away.
class BmpPixelWalker {
public:
    static std::uint64_t walk(std::string_view bytes, const BmpInfo& info);
};

}  // namespace honokaze::fuzz
