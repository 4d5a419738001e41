#include "data/BmpInspector.h"

#include <optional>

#include "data/AppError.h"
#include "data/RleWalker.h"

namespace honokaze {

namespace {

constexpr std::uint64_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kV4HeaderBytes = 108;
constexpr std::uint32_t kV5HeaderBytes = 124;

// The bytes of the file, read little-endian whatever the host. Callers check the length first.
class Bytes {
public:
    explicit Bytes(std::string_view bytes) : bytes_(bytes) {}

    std::uint64_t size() const { return bytes_.size(); }
    std::uint8_t u8(std::uint64_t at) const {
        return static_cast<std::uint8_t>(bytes_[static_cast<std::size_t>(at)]);
    }
    std::uint16_t u16(std::uint64_t at) const {
        return static_cast<std::uint16_t>(u8(at) | (u8(at + 1) << 8));
    }
    std::uint32_t u32(std::uint64_t at) const {
        return static_cast<std::uint32_t>(u16(at)) |
               (static_cast<std::uint32_t>(u16(at + 2)) << 16);
    }
    std::int32_t i32(std::uint64_t at) const {
        const std::uint32_t value = u32(at);
        // Two's complement by arithmetic: no implementation-defined conversion.
        return value <= 0x7FFFFFFFu ? static_cast<std::int32_t>(value)
                                    : -static_cast<std::int32_t>(~value) - 1;
    }

private:
    std::string_view bytes_;
};

bool isKnownUnsupportedHeader(std::uint32_t size) {
    // OS/2 2.x headers (16 and 64 bytes) and the Adobe variants (52 and 56 bytes).
    return size == 16 || size == 52 || size == 56 || size == 64;
}

bool isSupportedBitCount(std::uint16_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

bool isKnownUnsupportedBitCount(std::uint16_t bits) {
    // 0 goes with embedded JPEG or PNG; 2 and 64 bpp exist but GDI does not draw them.
    return bits == 0 || bits == 2 || bits == 48 || bits == 64;
}

bool isKnownUnsupportedCompression(std::uint32_t compression) {
    // JPEG, PNG, alpha bit fields, and the CMYK variants.
    return compression == 4 || compression == 5 || compression == 6 || compression == 11 ||
           compression == 12 || compression == 13;
}

bool isContiguous(std::uint32_t mask) {
    while ((mask & 1u) == 0) {
        mask >>= 1;
    }
    return (mask & (mask + 1)) == 0;
}

bool masksAreSound(std::uint32_t red, std::uint32_t green, std::uint32_t blue,
                   std::uint16_t bitCount) {
    const std::uint64_t usable = (std::uint64_t{1} << bitCount) - 1;
    for (const std::uint32_t mask : {red, green, blue}) {
        if (mask == 0 || mask > usable || !isContiguous(mask)) {
            return false;
        }
    }
    return (red & green) == 0 && (red & blue) == 0 && (green & blue) == 0;
}

// Counts the pixels the runs of an RLE stream paint.
struct PaintedPixels {
    std::uint64_t count = 0;
    void encoded(std::uint64_t, std::uint64_t, std::uint8_t pixels, std::uint8_t) {
        count += pixels;
    }
    void literal(std::uint64_t, std::uint64_t, std::uint8_t pixels, const char*) {
        count += pixels;
    }
};

}  // namespace

std::variant<BmpInfo, BmpFault> BmpInspector::check(std::string_view bytes) {
    const Bytes file(bytes);
    if (file.size() < 2 || file.u8(0) != 'B' || file.u8(1) != 'M') {
        return BmpFault::NotBmp;
    }
    if (file.size() < kFileHeaderBytes + 4) {
        return BmpFault::Truncated;
    }
    // The file size at offset 2 is often wrong in real files and is not used: the real length
    // is what bounds every read.
    const std::uint64_t pixelOffset = file.u32(10);

    BmpInfo info;
    info.headerSize = file.u32(kFileHeaderBytes);
    if (info.headerSize != kCoreHeaderBytes && info.headerSize != kInfoHeaderBytes &&
        info.headerSize != kV4HeaderBytes && info.headerSize != kV5HeaderBytes) {
        return isKnownUnsupportedHeader(info.headerSize) ? BmpFault::Unsupported
                                                         : BmpFault::BadHeader;
    }
    if (file.size() < kFileHeaderBytes + info.headerSize) {
        return BmpFault::Truncated;
    }

    const std::uint64_t h = kFileHeaderBytes;
    const bool core = info.headerSize == kCoreHeaderBytes;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint16_t planes = 0;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::uint32_t colorsUsed = 0;
    if (core) {
        width = file.u16(h + 4);
        height = file.u16(h + 6);
        planes = file.u16(h + 8);
        info.bitCount = file.u16(h + 10);
    } else {
        width = file.i32(h + 4);
        height = file.i32(h + 8);
        planes = file.u16(h + 12);
        info.bitCount = file.u16(h + 14);
        compression = file.u32(h + 16);
        sizeImage = file.u32(h + 20);
        colorsUsed = file.u32(h + 32);
    }

    if (planes != 1) {
        return BmpFault::BadHeader;
    }
    if (!isSupportedBitCount(info.bitCount)) {
        return isKnownUnsupportedBitCount(info.bitCount) ? BmpFault::Unsupported
                                                         : BmpFault::BadHeader;
    }
    if (core && (info.bitCount == 16 || info.bitCount == 32)) {
        return BmpFault::Unsupported;
    }
    if (compression > static_cast<std::uint32_t>(BmpCompression::Bitfields)) {
        return isKnownUnsupportedCompression(compression) ? BmpFault::Unsupported
                                                          : BmpFault::BadHeader;
    }
    info.compression = static_cast<BmpCompression>(compression);
    const bool rle =
        info.compression == BmpCompression::Rle8 || info.compression == BmpCompression::Rle4;
    if ((info.compression == BmpCompression::Rle8 && info.bitCount != 8) ||
        (info.compression == BmpCompression::Rle4 && info.bitCount != 4) ||
        (info.compression == BmpCompression::Bitfields && info.bitCount != 16 &&
         info.bitCount != 32)) {
        return BmpFault::BadHeader;
    }

    // A negative height marks a top-down picture, which cannot be compressed.
    if (width <= 0 || height == 0 || (height < 0 && rle)) {
        return BmpFault::BadHeader;
    }
    info.topDown = height < 0;
    const std::int64_t rows = height < 0 ? -height : height;
    if (width > kMaxSide || rows > kMaxSide ||
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(rows) > kMaxPixels) {
        return BmpFault::TooLarge;
    }
    info.width = static_cast<std::int32_t>(width);
    info.height = static_cast<std::int32_t>(rows);

    std::uint64_t tableOffset = kFileHeaderBytes + info.headerSize;
    if (info.compression == BmpCompression::Bitfields) {
        // Inside V4 and V5 headers; right after a 40-byte header: the same offset.
        const std::uint64_t masksAt = h + kInfoHeaderBytes;
        if (info.headerSize == kInfoHeaderBytes) {
            // The three masks follow the 40-byte header, in front of the colour table.
            if (file.size() < tableOffset + 12) {
                return BmpFault::Truncated;
            }
            tableOffset += 12;
        }
        info.redMask = file.u32(masksAt);
        info.greenMask = file.u32(masksAt + 4);
        info.blueMask = file.u32(masksAt + 8);
        if (!masksAreSound(info.redMask, info.greenMask, info.blueMask, info.bitCount)) {
            return BmpFault::BadHeader;
        }
    } else if (info.bitCount == 16) {
        info.redMask = 0x7C00;
        info.greenMask = 0x03E0;
        info.blueMask = 0x001F;
    } else if (info.bitCount == 32) {
        info.redMask = 0x00FF0000;
        info.greenMask = 0x0000FF00;
        info.blueMask = 0x000000FF;
    }

    std::uint64_t entries = colorsUsed;
    if (info.bitCount <= 8) {
        const std::uint64_t full = std::uint64_t{1} << info.bitCount;
        if (core || colorsUsed == 0) {
            entries = full;
        } else if (colorsUsed > full) {
            return BmpFault::BadHeader;
        }
    }
    info.paletteEntryBytes = core ? 3 : 4;
    const std::uint64_t tableEnd = tableOffset + entries * info.paletteEntryBytes;
    if (tableEnd > file.size()) {
        return BmpFault::Truncated;
    }
    if (pixelOffset < tableEnd) {
        return BmpFault::BadHeader;
    }
    if (pixelOffset >= file.size()) {
        return BmpFault::Truncated;
    }
    info.paletteOffset = static_cast<std::size_t>(tableOffset);
    info.paletteEntries = static_cast<std::uint32_t>(entries);
    info.pixelOffset = static_cast<std::size_t>(pixelOffset);

    const std::uint64_t available = file.size() - pixelOffset;
    if (rle) {
        if (sizeImage > available) {
            return BmpFault::Truncated;
        }
        const std::uint64_t length = sizeImage != 0 ? sizeImage : available;
        PaintedPixels painted;
        const std::optional<std::uint64_t> used = RleWalker::walk(
            bytes.substr(static_cast<std::size_t>(pixelOffset), static_cast<std::size_t>(length)),
            static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(rows),
            info.compression == BmpCompression::Rle4, painted);
        if (!used) {
            return BmpFault::BadCompressedData;
        }
        info.pixelBytes = static_cast<std::size_t>(*used);
        info.paintsEveryPixel =
            painted.count == static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(rows);
    } else {
        const std::uint64_t stride =
            (static_cast<std::uint64_t>(width) * info.bitCount + 31u) / 32u * 4u;
        const std::uint64_t needed = stride * static_cast<std::uint64_t>(rows);
        if (needed > available) {
            return BmpFault::Truncated;
        }
        info.stride = static_cast<std::size_t>(stride);
        info.pixelBytes = static_cast<std::size_t>(needed);
    }
    return info;
}

BmpInfo BmpInspector::inspect(std::string_view bytes, const std::wstring& path) {
    std::variant<BmpInfo, BmpFault> result = check(bytes);
    if (const BmpFault* fault = std::get_if<BmpFault>(&result)) {
        throw AppError(describe(*fault), path);
    }
    return std::get<BmpInfo>(result);
}

std::wstring BmpInspector::describe(BmpFault fault) {
    switch (fault) {
        case BmpFault::NotBmp:
            return L"BMP 画像ではありません。";
        case BmpFault::Truncated:
            return L"BMP 画像が途中で切れています。";
        case BmpFault::BadHeader:
            return L"BMP 画像のヘッダーが壊れています。";
        case BmpFault::TooLarge:
            return L"BMP 画像の大きさが大きすぎます。";
        case BmpFault::BadCompressedData:
            return L"BMP 画像の圧縮データが壊れています。";
        case BmpFault::Unsupported:
            break;
    }
    return L"この形式の BMP 画像には対応していません。";
}

}  // namespace honokaze
