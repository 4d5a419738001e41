#include "core/data/BmpInspector.h"

#include <algorithm>
#include <optional>

#include "core/app/Messages.h"
#include "core/data/AppError.h"
#include "core/data/RleWalker.h"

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
    std::string_view slice(std::uint64_t at, std::uint64_t length) const {
        return bytes_.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(length));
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

// The header fields the steps after the header need, as the file holds them.
struct Header {
    std::uint64_t pixelOffset = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative for a top-down picture
    std::uint16_t planes = 0;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::uint32_t colorsUsed = 0;
};

// Each step below checks one part of the file and fills in its part of the layout; it returns
// what is wrong, or nothing when that part is sound.
using Fault = std::optional<BmpFault>;

bool isCore(const BmpInfo& info) {
    return info.headerSize == kCoreHeaderBytes;
}

bool isRle(const BmpInfo& info) {
    return info.compression == BmpCompression::Rle8 || info.compression == BmpCompression::Rle4;
}

// The signature, the header's size and its fields, as far as the file is long enough.
Fault readHeader(const Bytes& file, Header& header, BmpInfo& info) {
    if (file.size() < 2 || file.u8(0) != 'B' || file.u8(1) != 'M') {
        return BmpFault::NotBmp;
    }
    if (file.size() < kFileHeaderBytes + 4) {
        return BmpFault::Truncated;
    }
    // The file size at offset 2 is often wrong in real files and is not used: the real length
    // is what bounds every read.
    header.pixelOffset = file.u32(10);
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
    if (isCore(info)) {
        header.width = file.u16(h + 4);
        header.height = file.u16(h + 6);
        header.planes = file.u16(h + 8);
        info.bitCount = file.u16(h + 10);
    } else {
        header.width = file.i32(h + 4);
        header.height = file.i32(h + 8);
        header.planes = file.u16(h + 12);
        info.bitCount = file.u16(h + 14);
        header.compression = file.u32(h + 16);
        header.sizeImage = file.u32(h + 20);
        header.colorsUsed = file.u32(h + 32);
    }
    return std::nullopt;
}

// The planes, the depth and the compression, and whether they go together.
Fault checkFormat(const Header& header, BmpInfo& info) {
    if (header.planes != 1) {
        return BmpFault::BadHeader;
    }
    if (!isSupportedBitCount(info.bitCount)) {
        return isKnownUnsupportedBitCount(info.bitCount) ? BmpFault::Unsupported
                                                         : BmpFault::BadHeader;
    }
    if (isCore(info) && (info.bitCount == 16 || info.bitCount == 32)) {
        return BmpFault::Unsupported;
    }
    if (header.compression > static_cast<std::uint32_t>(BmpCompression::Bitfields)) {
        return isKnownUnsupportedCompression(header.compression) ? BmpFault::Unsupported
                                                                 : BmpFault::BadHeader;
    }
    info.compression = static_cast<BmpCompression>(header.compression);
    if ((info.compression == BmpCompression::Rle8 && info.bitCount != 8) ||
        (info.compression == BmpCompression::Rle4 && info.bitCount != 4) ||
        (info.compression == BmpCompression::Bitfields && info.bitCount != 16 &&
         info.bitCount != 32)) {
        return BmpFault::BadHeader;
    }
    return std::nullopt;
}

// The picture's width and rows, and that they are within the limits.
Fault checkSize(const Header& header, BmpInfo& info) {
    // A negative height marks a top-down picture, which cannot be compressed.
    if (header.width <= 0 || header.height == 0 || (header.height < 0 && isRle(info))) {
        return BmpFault::BadHeader;
    }
    info.topDown = header.height < 0;
    const std::int64_t rows = info.topDown ? -header.height : header.height;
    if (header.width > BmpInspector::kMaxSide || rows > BmpInspector::kMaxSide ||
        static_cast<std::uint64_t>(header.width) * static_cast<std::uint64_t>(rows) >
            BmpInspector::kMaxPixels) {
        return BmpFault::TooLarge;
    }
    info.width = static_cast<std::int32_t>(header.width);
    info.height = static_cast<std::int32_t>(rows);
    return std::nullopt;
}

// The channel masks of 16 and 32 bpp pictures. Sets where the colour table begins: after the
// header, or after the masks that follow a 40-byte header.
Fault readMasks(const Bytes& file, BmpInfo& info) {
    std::uint64_t tableOffset = kFileHeaderBytes + info.headerSize;
    if (info.compression == BmpCompression::Bitfields) {
        // Inside V4 and V5 headers; right after a 40-byte header: the same offset.
        const std::uint64_t masksAt = kFileHeaderBytes + kInfoHeaderBytes;
        if (info.headerSize == kInfoHeaderBytes) {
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
    info.paletteOffset = static_cast<std::size_t>(tableOffset);
    return std::nullopt;
}

// The colour table, inside the file and in front of the pixels, which start inside the file.
Fault placePalette(const Bytes& file, const Header& header, BmpInfo& info) {
    std::uint64_t entries = header.colorsUsed;
    info.paletteEntryBytes = isCore(info) ? 3 : 4;
    if (info.bitCount <= 8) {
        const std::uint64_t full = std::uint64_t{1} << info.bitCount;
        if (isCore(info) || header.colorsUsed == 0) {
            entries = full;
        } else if (header.colorsUsed > full) {
            return BmpFault::BadHeader;
        }
    } else if (header.pixelOffset >= info.paletteOffset) {
        // Nothing reads the optional table of a picture whose pixels hold their colours, and
        // some writers count the picture's colours there (2^24 at 24 bpp): of it, what lies
        // before the pixels.
        entries =
            std::min(entries, (header.pixelOffset - info.paletteOffset) / info.paletteEntryBytes);
    }
    const std::uint64_t tableEnd = info.paletteOffset + entries * info.paletteEntryBytes;
    if (tableEnd > file.size()) {
        return BmpFault::Truncated;
    }
    if (header.pixelOffset < tableEnd) {
        return BmpFault::BadHeader;
    }
    if (header.pixelOffset >= file.size()) {
        return BmpFault::Truncated;
    }
    info.paletteEntries = static_cast<std::uint32_t>(entries);
    info.pixelOffset = static_cast<std::size_t>(header.pixelOffset);
    return std::nullopt;
}

// An RLE stream: every run inside the picture, the end code inside the stated size or the file.
Fault walkRle(const Bytes& file, const Header& header, BmpInfo& info) {
    const std::uint64_t available = file.size() - info.pixelOffset;
    if (header.sizeImage > available) {
        return BmpFault::Truncated;
    }
    const std::uint64_t length = header.sizeImage != 0 ? header.sizeImage : available;
    const std::uint64_t width = static_cast<std::uint64_t>(info.width);
    const std::uint64_t rows = static_cast<std::uint64_t>(info.height);
    PaintedPixels painted;
    const std::optional<std::uint64_t> used =
        RleWalker::walk(file.slice(info.pixelOffset, length), width, rows,
                        info.compression == BmpCompression::Rle4, painted);
    if (!used) {
        return BmpFault::BadCompressedData;
    }
    info.pixelBytes = static_cast<std::size_t>(*used);
    info.paintsEveryPixel = painted.count == width * rows;
    return std::nullopt;
}

// Uncompressed rows: all of them inside the file.
Fault placeRows(const Bytes& file, BmpInfo& info) {
    const std::uint64_t stride =
        (static_cast<std::uint64_t>(info.width) * info.bitCount + 31u) / 32u * 4u;
    const std::uint64_t needed = stride * static_cast<std::uint64_t>(info.height);
    if (needed > file.size() - info.pixelOffset) {
        return BmpFault::Truncated;
    }
    info.stride = static_cast<std::size_t>(stride);
    info.pixelBytes = static_cast<std::size_t>(needed);
    return std::nullopt;
}

}  // namespace

std::variant<BmpInfo, BmpFault> BmpInspector::check(std::string_view bytes) {
    if (bytes.empty()) {
        return BmpFault::Empty;
    }
    const Bytes file(bytes);
    Header header;
    BmpInfo info;
    if (const Fault fault = readHeader(file, header, info)) {
        return *fault;
    }
    if (const Fault fault = checkFormat(header, info)) {
        return *fault;
    }
    if (const Fault fault = checkSize(header, info)) {
        return *fault;
    }
    if (const Fault fault = readMasks(file, info)) {
        return *fault;
    }
    if (const Fault fault = placePalette(file, header, info)) {
        return *fault;
    }
    if (const Fault fault = isRle(info) ? walkRle(file, header, info) : placeRows(file, info)) {
        return *fault;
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
        case BmpFault::Empty:
            return Messages::kBmpEmpty;
        case BmpFault::NotBmp:
            return Messages::kBmpNotBmp;
        case BmpFault::Truncated:
            return Messages::kBmpTruncated;
        case BmpFault::BadHeader:
            return Messages::kBmpBadHeader;
        case BmpFault::TooLarge:
            return Messages::kBmpTooLarge;
        case BmpFault::BadCompressedData:
            return Messages::kBmpBadCompressedData;
        case BmpFault::Unsupported:
            break;
    }
    return Messages::kBmpUnsupported;
}

}  // namespace honokaze
