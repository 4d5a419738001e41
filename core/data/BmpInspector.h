#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace honokaze {

// Pixel storage of a BMP file, with the values the file itself uses.
enum class BmpCompression : std::uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, Bitfields = 3 };

// What makes a BMP file unusable.
enum class BmpFault {
    Empty,  // a file of no bytes
    NotBmp,
    Truncated,
    BadHeader,
    TooLarge,
    BadCompressedData,
    Unsupported,
};

// The layout of a checked BMP file. Every offset and length lies inside the file the check was
// given, so a decoder can read them without checking again.
struct BmpInfo {
    std::int32_t width = 0;
    std::int32_t height = 0;  // rows, always positive
    bool topDown = false;     // first row at the top (the file's height was negative)
    std::uint16_t bitCount = 0;
    BmpCompression compression = BmpCompression::Rgb;
    std::uint32_t headerSize = 0;  // 12 (core), 40, 108 (V4) or 124 (V5)

    // Channel masks of 16 and 32 bpp pictures (the defaults 5-5-5 and 8-8-8 without bit
    // fields); zero at other depths.
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;

    // Colour table: entries of 3 bytes (B, G, R) in core headers, of 4 bytes (B, G, R, 0)
    // otherwise. At 16 bpp and more the table is optional and only describes the picture.
    std::size_t paletteOffset = 0;
    std::uint32_t paletteEntries = 0;
    std::uint32_t paletteEntryBytes = 0;

    // Pixel data: stride * height bytes when uncompressed; for RLE the stream up to and
    // including its end-of-bitmap code.
    std::size_t pixelOffset = 0;
    std::size_t pixelBytes = 0;
    std::size_t stride = 0;  // bytes per uncompressed row; zero for RLE
    // False when an RLE stream leaves pixels out (by a delta, or a line or the bitmap ending
    // early): those keep whatever the decoder's target held.
    bool paintsEveryPixel = true;
};

// Checks a whole BMP file held in memory before anything decodes it: every header field, that
// the colour table and the pixels lie inside the file's real length, that the size is sane,
// and for RLE that every run stays inside the picture and the stream ends properly. Reads the
// bytes one by one as little-endian, so it works the same on any host.
//
//     const BmpInfo info = BmpInspector::inspect(bytes, path);  // throws AppError
class BmpInspector {
public:
    // Each side at most this many pixels, and the whole picture at most kMaxPixels, so that
    // the 32-bpp copy made for painting stays within 64 MiB.
    static constexpr std::int32_t kMaxSide = 16384;
    static constexpr std::uint64_t kMaxPixels = 4096u * 4096u;

    // The layout of the file; throws AppError(describe(fault), path) when it is unusable.
    static BmpInfo inspect(std::string_view bytes, const std::wstring& path);

    // The same check without throwing: the layout, or what is wrong.
    static std::variant<BmpInfo, BmpFault> check(std::string_view bytes);

    // The fault in words for the failure message.
    static std::wstring describe(BmpFault fault);
};

}  // namespace honokaze
