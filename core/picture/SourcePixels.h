#pragma once

#include <cstddef>
#include <cstdint>

namespace honokaze {

// The rows of a decoded picture, top row first: 32-bit 0x00RRGGBB pixels, or 8-bit indices
// into palette (256 colours as 0x00RRGGBB) when there is one.
struct SourcePixels {
    const std::uint8_t* rows = nullptr;
    std::size_t stride = 0;  // bytes from one row to the next
    int width = 0;
    int height = 0;
    const std::uint32_t* palette = nullptr;
};

}  // namespace honokaze
