#include "data/DibPicture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "data/AppError.h"
#include "data/BmpInspector.h"

namespace honokaze::win32 {

namespace {

constexpr const wchar_t* kGdiRefused = L"BMP 画像を表示用に変換できません。";

// How GDI is told about the source pixels: rebuilt from the checked fields, never taken from
// the file, so GDI reads exactly the colour table and pixel bytes that were checked. A full
// table of 2^bpp entries (unused ones black) means no pixel index can point past it.
struct SourceInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];  // the three channel masks for bit fields
};

std::uint8_t byteAt(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]);
}

SourceInfo describeSource(const BmpInfo& info, std::string_view bytes) {
    SourceInfo source{};
    BITMAPINFOHEADER& h = source.header;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = info.width;
    h.biHeight = info.topDown ? -info.height : info.height;
    h.biPlanes = 1;
    h.biBitCount = info.bitCount;
    h.biCompression = static_cast<DWORD>(info.compression);
    const bool rle =
        info.compression == BmpCompression::Rle8 || info.compression == BmpCompression::Rle4;
    h.biSizeImage = rle ? static_cast<DWORD>(info.pixelBytes) : 0;

    if (info.compression == BmpCompression::Bitfields) {
        const DWORD masks[3] = {info.redMask, info.greenMask, info.blueMask};
        static_assert(sizeof(masks) <= sizeof(source.colors));
        std::memcpy(source.colors, masks, sizeof(masks));
    } else if (info.bitCount <= 8) {
        h.biClrUsed = 1u << info.bitCount;
        for (std::uint32_t i = 0; i < info.paletteEntries; ++i) {
            const std::size_t at = info.paletteOffset + std::size_t{i} * info.paletteEntryBytes;
            source.colors[i].rgbBlue = byteAt(bytes, at);
            source.colors[i].rgbGreen = byteAt(bytes, at + 1);
            source.colors[i].rgbRed = byteAt(bytes, at + 2);
        }
    }
    return source;
}

// The colour table entry that is black, for the pixels an RLE stream leaves out; none when
// the table holds 256 other colours.
std::optional<std::uint8_t> blackEntry(const SourceInfo& source) {
    for (std::size_t i = 0; i < 256; ++i) {
        const RGBQUAD& c = source.colors[i];
        if (c.rgbRed == 0 && c.rgbGreen == 0 && c.rgbBlue == 0) {
            return static_cast<std::uint8_t>(i);
        }
    }
    return std::nullopt;
}

// The bitmap GDI decodes into: 8 bpp with the source's table for 8-bpp files (the rows stay a
// quarter of the size and GDI copies indices instead of converting colours), 32 bpp otherwise.
struct TargetInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
};

// The source pixel under the centre of target pixel at, along one side.
int sourceIndex(int at, int sourceLength, int targetLength) {
    return static_cast<int>((2 * std::int64_t{at} + 1) * sourceLength /
                            (2 * std::int64_t{targetLength}));
}

}  // namespace

DibPicture::Span DibPicture::targetSpan(int begin, int end, int sourceLength, int targetLength) {
    // The target pixels whose source pixel lies in [begin, end): a run, as the mapping only
    // grows.
    Span span{0, 0};
    while (span.begin < targetLength &&
           sourceIndex(span.begin, sourceLength, targetLength) < begin) {
        ++span.begin;
    }
    span.end = span.begin;
    while (span.end < targetLength && sourceIndex(span.end, sourceLength, targetLength) < end) {
        ++span.end;
    }
    return span;
}

DibPicture DibPicture::load(const FileSource& files, const std::wstring& path) {
    return load(files, path, DibPicture());
}

DibPicture DibPicture::load(const FileSource& files, const std::wstring& path,
                            DibPicture&& recycled) {
    DibPicture spare = std::move(recycled);
    const std::string bytes = files.readAll(path);
    const BmpInfo info = BmpInspector::inspect(bytes, path);
    const SourceInfo source = describeSource(info, bytes);
    // Pixels an RLE stream leaves out keep the bitmap's contents: black, as in a fresh 32-bpp
    // bitmap. An 8-bpp bitmap shows black only through a black entry of its table.
    const std::optional<std::uint8_t> black =
        info.paintsEveryPixel ? std::optional<std::uint8_t>() : blackEntry(source);
    const bool indexed = info.bitCount == 8 && (info.paintsEveryPixel || black.has_value());

    TargetInfo target{};
    target.header.biSize = sizeof(BITMAPINFOHEADER);
    target.header.biWidth = info.width;
    target.header.biHeight = -info.height;  // top-down
    target.header.biPlanes = 1;
    target.header.biBitCount = indexed ? 8 : 32;
    target.header.biCompression = BI_RGB;
    if (indexed) {
        target.header.biClrUsed = 256;
        std::memcpy(target.colors, source.colors, sizeof target.colors);
    }
    const std::size_t stride = indexed
                                   ? (static_cast<std::size_t>(info.width) + 3) & ~std::size_t{3}
                                   : static_cast<std::size_t>(info.width) * 4;
    const std::size_t size = stride * static_cast<std::size_t>(info.height);

    DibPicture picture;
    picture.stretched_ = std::move(spare.stretched_);
    picture.columns_ = std::move(spare.columns_);
    picture.palette_ = std::move(spare.palette_);
    const bool fits = spare.bitmap_ && spare.indexed_ == indexed && spare.width_ == info.width &&
                      spare.height_ == info.height;
    bool fresh = false;
    if (fits) {
        // Its rows are overwritten below, and its colour table where it differs.
        picture.bitmap_ = std::move(spare.bitmap_);
        picture.bits_ = spare.bits_;
    } else {
        spare = DibPicture();  // its memory goes before the new bitmap takes some
        void* bits = nullptr;
        picture.bitmap_.reset(::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&target),
                                                 DIB_RGB_COLORS, &bits, nullptr, 0));
        picture.bits_ = static_cast<std::uint8_t*>(bits);
        fresh = true;
    }
    if (!picture.bitmap_ || picture.bits_ == nullptr) {
        throw AppError(kGdiRefused, path);
    }
    picture.stride_ = stride;
    picture.width_ = info.width;
    picture.height_ = info.height;
    picture.indexed_ = indexed;

    // A memory DC only where the bitmap must be selected; SetDIBits takes any DC for RGB
    // colours, and the screen's costs nothing to get.
    unique_hdc memory;
    const auto selectable = [&]() -> HDC {
        if (!memory) {
            memory.reset(::CreateCompatibleDC(nullptr));
            if (!memory) {
                throw AppError(kGdiRefused, path);
            }
        }
        return memory.get();
    };
    if (indexed) {
        std::uint32_t palette[256];
        for (std::size_t i = 0; i < 256; ++i) {
            const RGBQUAD& c = target.colors[i];
            palette[i] = (std::uint32_t{c.rgbRed} << 16) | (std::uint32_t{c.rgbGreen} << 8) |
                         std::uint32_t{c.rgbBlue};
        }
        // A recycled bitmap keeps its table when the pictures share one, as a set of pictures
        // made together does: setting it again makes GDI build its colour lookups again.
        const bool sameTable = fits && picture.palette_.size() == 256 &&
                               std::equal(palette, palette + 256, picture.palette_.begin());
        if (fits && !sameTable) {
            const SelectObjectScope selected(selectable(), picture.bitmap_.get());
            ::SetDIBColorTable(selectable(), 0, 256, target.colors);
        }
        picture.palette_.assign(palette, palette + 256);
    }
    const std::uint8_t background = indexed && black ? *black : 0;
    if (!info.paintsEveryPixel && !(fresh && background == 0)) {
        ::GdiFlush();
        std::memset(picture.bits_, background, size);
    }

    const void* pixels = bytes.data() + info.pixelOffset;
    const auto* sourceInfo = reinterpret_cast<const BITMAPINFO*>(&source);
    int rows = 0;
    {
        const WindowDc screen(nullptr);
        rows = ::SetDIBits(screen.get(), picture.bitmap_.get(), 0, static_cast<UINT>(info.height),
                           pixels, sourceInfo, DIB_RGB_COLORS);
    }
    if (rows <= 0) {
        // Not every GDI converts every format between bitmaps; painting the pixels into the
        // bitmap through a DC converts them as drawing on screen does.
        const SelectObjectScope selected(selectable(), picture.bitmap_.get());
        rows = ::StretchDIBits(selectable(), 0, 0, info.width, info.height, 0, 0, info.width,
                               info.height, pixels, sourceInfo, DIB_RGB_COLORS, SRCCOPY);
    }
    if (rows <= 0) {  // GDI_ERROR included
        throw AppError(kGdiRefused, path);
    }
    return picture;
}

void DibPicture::draw(HDC dc, const RECT& target) const {
    paint(dc, target, nullptr);
}

void DibPicture::draw(HDC dc, const RECT& target, const DibPicture& shown) const {
    paint(dc, target, &shown);
}

void DibPicture::paint(HDC dc, const RECT& target, const DibPicture* shown) const {
    const int width = target.right - target.left;
    const int height = target.bottom - target.top;
    if (!bitmap_ || width <= 0 || height <= 0) {
        return;  // moved from, or nothing to cover
    }
    ::GdiFlush();  // GDI may batch the decoding
    columns_.resize(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        columns_[static_cast<std::size_t>(x)] = sourceIndex(x, width_, width);
    }
    // The region of the target to paint: all of it, or where the picture differs from the one
    // the target shows.
    Span across{0, width};
    Span down{0, height};
    if (shown != nullptr && shows(*shown, width, height)) {
        const std::optional<SourceBox> changed = differences(*shown);
        if (!changed) {
            drawnWidth_ = width;
            drawnHeight_ = height;
            return;  // the target shows this picture already
        }
        across = targetSpan(changed->left, changed->right, width_, width);
        down = targetSpan(changed->top, changed->bottom, height_, height);
    }
    drawnWidth_ = width;
    drawnHeight_ = height;
    const int spanWidth = across.end - across.begin;
    const int spanHeight = down.end - down.begin;
    if (spanWidth <= 0 || spanHeight <= 0) {
        return;  // the differences fall between the pixels the target takes
    }

    // GDI's own stretching is slow where it smooths (halftone) and converts colours per pixel
    // otherwise; taking the pixel under each target pixel's centre here leaves GDI one copy.
    stretched_.resize(static_cast<std::size_t>(spanWidth) * static_cast<std::size_t>(spanHeight));
    const bool sameWidth = width == width_;
    const int* columns = columns_.data() + across.begin;
    for (int y = 0; y < spanHeight; ++y) {
        const auto sourceRow =
            static_cast<std::size_t>(sourceIndex(down.begin + y, height_, height));
        const std::uint8_t* row = bits_ + sourceRow * stride_;
        std::uint32_t* out =
            stretched_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(spanWidth);
        if (indexed_) {
            const std::uint32_t* palette = palette_.data();
            if (sameWidth) {
                const std::uint8_t* from = row + across.begin;
                for (int x = 0; x < spanWidth; ++x) {
                    out[x] = palette[from[x]];
                }
            } else {
                for (int x = 0; x < spanWidth; ++x) {
                    out[x] = palette[row[columns[x]]];
                }
            }
        } else {
            const auto* row32 = reinterpret_cast<const std::uint32_t*>(row);
            if (sameWidth) {
                std::memcpy(out, row32 + across.begin, static_cast<std::size_t>(spanWidth) * 4);
            } else {
                for (int x = 0; x < spanWidth; ++x) {
                    out[x] = row32[columns[x]];
                }
            }
        }
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = spanWidth;
    info.bmiHeader.biHeight = -spanHeight;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    ::SetDIBitsToDevice(dc, target.left + across.begin, target.top + down.begin,
                        static_cast<DWORD>(spanWidth), static_cast<DWORD>(spanHeight), 0, 0, 0,
                        static_cast<UINT>(spanHeight), stretched_.data(), &info, DIB_RGB_COLORS);
}

bool DibPicture::shows(const DibPicture& shown, int width, int height) const {
    return shown.bitmap_ && shown.drawnWidth_ == width && shown.drawnHeight_ == height &&
           shown.width_ == width_ && shown.height_ == height_ && shown.indexed_ == indexed_ &&
           shown.palette_ == palette_;
}

std::optional<DibPicture::SourceBox> DibPicture::differences(const DibPicture& shown) const {
    ::GdiFlush();
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * (indexed_ ? 1 : 4);
    const std::size_t pixelBytes = indexed_ ? 1 : 4;
    std::optional<SourceBox> box;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* mine = bits_ + static_cast<std::size_t>(y) * stride_;
        const std::uint8_t* theirs = shown.bits_ + static_cast<std::size_t>(y) * shown.stride_;
        if (std::memcmp(mine, theirs, rowBytes) == 0) {
            continue;
        }
        std::size_t first = 0;
        while (mine[first] == theirs[first]) {
            ++first;
        }
        std::size_t last = rowBytes - 1;
        while (mine[last] == theirs[last]) {
            --last;
        }
        const int left = static_cast<int>(first / pixelBytes);
        const int right = static_cast<int>(last / pixelBytes) + 1;
        if (!box) {
            box = SourceBox{left, y, right, y + 1};
        } else {
            box->left = std::min(box->left, left);
            box->right = std::max(box->right, right);
            box->bottom = y + 1;
        }
    }
    return box;
}

}  // namespace honokaze::win32
