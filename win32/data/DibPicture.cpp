#include "data/DibPicture.h"

#include <cstdint>
#include <cstring>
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

}  // namespace

DibPicture::DibPicture(unique_hbitmap bitmap, int width, int height)
    : bitmap_(std::move(bitmap)), width_(width), height_(height) {}

DibPicture DibPicture::load(const FileSource& files, const std::wstring& path) {
    const std::string bytes = files.readAll(path);
    const BmpInfo info = BmpInspector::inspect(bytes, path);
    const SourceInfo source = describeSource(info, bytes);

    BITMAPINFO target{};
    target.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    target.bmiHeader.biWidth = info.width;
    target.bmiHeader.biHeight = -info.height;  // top-down
    target.bmiHeader.biPlanes = 1;
    target.bmiHeader.biBitCount = 32;
    target.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    unique_hbitmap bitmap(::CreateDIBSection(nullptr, &target, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) {
        throw AppError(kGdiRefused, path);
    }

    const unique_hdc dc(::CreateCompatibleDC(nullptr));
    if (!dc) {
        throw AppError(kGdiRefused, path);
    }
    const void* pixels = bytes.data() + info.pixelOffset;
    const auto* sourceInfo = reinterpret_cast<const BITMAPINFO*>(&source);
    int rows = ::SetDIBits(dc.get(), bitmap.get(), 0, static_cast<UINT>(info.height), pixels,
                           sourceInfo, DIB_RGB_COLORS);
    if (rows <= 0) {
        // Not every GDI converts every format between bitmaps; painting the pixels into the
        // bitmap through a DC converts them as drawing on screen does.
        const SelectObjectScope selected(dc.get(), bitmap.get());
        rows = ::StretchDIBits(dc.get(), 0, 0, info.width, info.height, 0, 0, info.width,
                               info.height, pixels, sourceInfo, DIB_RGB_COLORS, SRCCOPY);
    }
    if (rows <= 0) {  // GDI_ERROR included
        throw AppError(kGdiRefused, path);
    }
    return DibPicture(std::move(bitmap), info.width, info.height);
}

void DibPicture::draw(HDC dc, const RECT& target) const {
    if (!bitmap_) {
        return;  // moved from
    }
    const unique_hdc source(::CreateCompatibleDC(dc));
    if (!source) {
        return;
    }
    const SelectObjectScope selected(source.get(), bitmap_.get());
    const int previousMode = ::SetStretchBltMode(dc, HALFTONE);
    // HALFTONE needs the brush origin set after the mode changes.
    POINT previousOrigin{};
    ::SetBrushOrgEx(dc, 0, 0, &previousOrigin);
    ::StretchBlt(dc, target.left, target.top, target.right - target.left,
                 target.bottom - target.top, source.get(), 0, 0, width_, height_, SRCCOPY);
    ::SetBrushOrgEx(dc, previousOrigin.x, previousOrigin.y, nullptr);
    if (previousMode != 0) {
        ::SetStretchBltMode(dc, previousMode);
    }
}

}  // namespace honokaze::win32
