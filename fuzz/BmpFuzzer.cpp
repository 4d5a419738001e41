// Any bytes as a picture file. The check never reads past the bytes, and what it accepts is
// what its layout promises: every offset and length inside the file, sizes within the limits,
// a colour table and pixel data that a decoder can walk without leaving them, and the
// program's decoders giving the colours of an independent walk.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "core/data/AppError.h"
#include "core/data/BmpDecoder.h"
#include "core/data/BmpInspector.h"
#include "core/data/BmpRgbDecoder.h"
#include "fuzz/BmpPixelWalker.h"
#include "fuzz/FuzzCheck.h"

using namespace honokaze;
using namespace honokaze::fuzz;

namespace {

// Tests the fields of an accepted picture against each other and against the byte count, going
// from headers to colour table to pixels, since the later bounds build on the earlier ones.
void checkLayout(std::string_view bytes, const BmpInfo& info) {
    const std::uint64_t size = bytes.size();
    require(info.headerSize == 12 || info.headerSize == 40 || info.headerSize == 108 ||
                info.headerSize == 124,
            "an unknown header was accepted");
    require(info.width >= 1 && info.width <= BmpInspector::kMaxSide && info.height >= 1 &&
                info.height <= BmpInspector::kMaxSide,
            "a side out of range");
    // Each side is widened before multiplying, so the product is taken in 64 bits and cannot
    // overflow int.
    require(std::uint64_t{static_cast<std::uint32_t>(info.width)} *
                    static_cast<std::uint32_t>(info.height) <=
                BmpInspector::kMaxPixels,
            "too many pixels");
    const std::uint16_t bits = info.bitCount;
    require(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32,
            "an odd depth");
    const bool rle =
        info.compression == BmpCompression::Rle8 || info.compression == BmpCompression::Rle4;
    require(info.compression != BmpCompression::Rle8 || bits == 8, "RLE8 at another depth");
    require(info.compression != BmpCompression::Rle4 || bits == 4, "RLE4 at another depth");
    require(!rle || !info.topDown, "a top-down compressed picture");
    require(info.compression != BmpCompression::Bitfields || bits == 16 || bits == 32,
            "bit fields at another depth");
    // Chosen by depth and not by compression, so the masks must be filled in for plain 16 and
    // 32-bit pictures too. Masks such as 0xF800, 0x07E0 and 0x001F pass: none is empty and no two
    // share a bit.
    if (bits == 16 || bits == 32) {
        require(info.redMask != 0 && info.greenMask != 0 && info.blueMask != 0,
                "an empty channel mask");
        require((info.redMask & info.greenMask) == 0 && (info.redMask & info.blueMask) == 0 &&
                    (info.greenMask & info.blueMask) == 0,
                "overlapping channel masks");
    }
    require(info.paletteEntryBytes == (info.headerSize == 12 ? 3u : 4u),
            "a colour entry of the wrong size");
    // Depths above 8 leave before the shift, which would be undefined for 32 bits. At 4 bits the
    // table may hold up to 16 colours.
    require(bits > 8 || info.paletteEntries <= (1u << bits),
            "more colours than the depth can index");
    // Computed in 64 bits so that a huge entry count cannot wrap round to a small end. With an
    // offset of 54 and 256 entries of 4 bytes the table ends at 1078.
    const std::uint64_t tableEnd = std::uint64_t{info.paletteOffset} +
                                   std::uint64_t{info.paletteEntries} * info.paletteEntryBytes;
    require(info.paletteOffset >= 14 + info.headerSize, "a colour table inside the headers");
    require(tableEnd <= size, "a colour table beyond the file's end");
    require(info.pixelOffset >= tableEnd, "pixels inside the colour table");
    // The offset is tested first, so size - pixelOffset cannot wrap below zero, and offset plus
    // length is never added up.
    require(info.pixelBytes > 0 && info.pixelOffset < size &&
                info.pixelBytes <= size - info.pixelOffset,
            "pixels beyond the file's end");
    // Stride 0 marks run-length data, which has no fixed row length; the equality demands it for
    // RLE and forbids it for everything else.
    require(rle == (info.stride == 0), "a stride for compressed pixels, or none for rows");
}

}  // namespace

// Runs check and inspect on the same bytes and holds them to the same verdict. Only for an
// accepted picture does it go on to the layout, then the walk, then whichever decoders take the
// format, as those rely on the offsets just tested.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::variant<BmpInfo, BmpFault> result = BmpInspector::check(bytes);

    bool threw = false;
    try {
        const BmpInfo inspected = BmpInspector::inspect(bytes, L"C:\\k\\50\\x.bmp");
        const BmpInfo* checked = std::get_if<BmpInfo>(&result);
        // The null test comes first because check may have given a fault where inspect returned
        // normally.
        require(checked != nullptr && checked->pixelOffset == inspected.pixelOffset &&
                    checked->pixelBytes == inspected.pixelBytes,
                "inspect and check disagree");
    } catch (const AppError& error) {
        // Only AppError counts as a refusal; an exception of another type leaves the function and
        // ends the run.
        threw = true;
        const BmpFault* fault = std::get_if<BmpFault>(&result);
        require(fault != nullptr && error.fault() == BmpInspector::describe(*fault) &&
                    error.file() == L"C:\\k\\50\\x.bmp",
                "inspect throws other words or for another file", error.fault());
    }
    if (const BmpInfo* info = std::get_if<BmpInfo>(&result)) {
        require(!threw, "an accepted file was refused");
        checkLayout(bytes, *info);
        const std::uint64_t sum = BmpPixelWalker::walk(bytes, *info);
        // The volatile store keeps the walk from being optimised away when neither decoder below
        // uses its sum.
        static volatile std::uint64_t sink = 0;
        sink = sink + sum;
        if (BmpRgbDecoder::decodes(*info)) {
            // The colours the program decodes are those of the independent walk.
            std::vector<std::uint32_t> pixels;
            BmpRgbDecoder::decode(bytes, *info, pixels);
            // The total is 64 bits wide, as 257 pixels of 0x00FFFFFF already pass 32 bits. Adding
            // ignores order, so it does not matter which row either side visits first.
            std::uint64_t decoded = 0;
            for (const std::uint32_t colour : pixels) {
                decoded += colour;
            }
            // The pixel count is compared as well, because missing black pixels would add 0 and
            // leave the sum unchanged.
            require(pixels.size() == std::uint64_t{static_cast<std::uint32_t>(info->width)} *
                                         static_cast<std::uint32_t>(info->height) &&
                        decoded == sum,
                    "the colour decoder and the walk disagree");
        }
        if (BmpDecoder::decodesIndexed(*info)) {
            // The program's own decoder paints the same colours as the independent walk.
            std::vector<std::uint8_t> pixels;
            BmpDecoder::decodeIndexed(bytes, *info, 0, pixels);
            const BmpDecoder::Palette palette = BmpDecoder::palette(bytes, *info);
            std::uint64_t decoded = 0;
            for (const std::uint8_t index : pixels) {
                decoded += palette[index];
            }
            // Pixels the stream leaves out add the background's colour once each.
            const std::uint64_t background = palette[0];
            // With every pixel painted, or a background of 0, the sums must be equal; this also
            // keeps the remainder from dividing by 0. Otherwise the surplus must be whole
            // backgrounds: with background 16, sum 256 and three pixels left out, decoded is 304
            // and 48 % 16 is 0. Testing decoded >= sum first stops the unsigned subtraction from
            // wrapping.
            require(info->paintsEveryPixel || background == 0
                        ? decoded == sum
                        : decoded >= sum && (decoded - sum) % background == 0,
                    "the decoder and the walk disagree");
        }
    }
    return 0;
}
