#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/data/BmpInspector.h"

namespace honokaze {

// Decodes the pixels of a checked 8-bpp BMP file, uncompressed or RLE8, into palette indices:
// width bytes a row, top row first, no padding. The pictures of an installation are of this
// kind; decoding them here takes a fraction of what a round through GDI takes. Every other
// depth and compression is left to GDI.
//
//     const BmpInfo info = BmpInspector::inspect(bytes, path);
//     if (BmpDecoder::decodesIndexed(info)) {
//         BmpDecoder::decodeIndexed(bytes, info, background, pixels);
//         const auto colours = BmpDecoder::palette(bytes, info);
//     }
class BmpDecoder {
public:
    // Colours as 0x00RRGGBB.
    using Palette = std::array<std::uint32_t, 256>;

    static bool decodesIndexed(const BmpInfo& info);

    // The file's colour table, and black for the entries past it, so that any index has a
    // colour as GDI gives it.
    static Palette palette(std::string_view bytes, const BmpInfo& info);

    // Decodes into pixels, resized to width * height; pixels an RLE stream leaves out take the
    // index background. info must be what BmpInspector gave for these bytes, and
    // decodesIndexed(info) true; throws std::invalid_argument otherwise.
    static void decodeIndexed(std::string_view bytes, const BmpInfo& info, std::uint8_t background,
                              std::vector<std::uint8_t>& pixels);
};

}  // namespace honokaze
