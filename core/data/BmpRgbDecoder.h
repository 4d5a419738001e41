#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/data/BmpInspector.h"

namespace honokaze {

// Decodes the pixels of a checked BMP file whose pixels hold their colours (16, 24 or 32 bits,
// plain or with bit fields) into what the resampler reads: 0x00RRGGBB, width pixels a row, top
// row first. A channel of fewer than 8 bits is widened to the nearest 8-bit level (31 is 255
// at 5 bits), one of more keeps its top 8 bits; a 32-bit pixel's other bits (alpha) are left
// out, as painting over a window shows no transparency.
//
//     const BmpInfo info = BmpInspector::inspect(bytes, path);
//     if (BmpRgbDecoder::decodes(info)) {
//         BmpRgbDecoder::decode(bytes, info, pixels);
//     }
class BmpRgbDecoder {
public:
    static bool decodes(const BmpInfo& info);

    // Decodes into pixels, resized to width * height. info must be what BmpInspector gave for
    // these bytes, and decodes(info) true; throws std::invalid_argument otherwise.
    static void decode(std::string_view bytes, const BmpInfo& info,
                       std::vector<std::uint32_t>& pixels);
};

}  // namespace honokaze
