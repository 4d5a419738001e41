#include "win32/data/DibPicture.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "core/data/AppError.h"
#include "core/data/BmpDecoder.h"
#include "core/data/BmpInspector.h"
#include "core/data/BmpRgbDecoder.h"
#include "win32/common/Captions.h"

namespace honokaze::win32 {

namespace {

// How GDI is told about the source pixels: rebuilt from the checked fields, never taken from
// the file, so GDI reads exactly the colour table and pixel bytes that were checked. A full
// table of 2^bpp entries (unused ones black) means no pixel index can point past it.
struct SourceInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
};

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

    // Only indexed pictures come here: the core decodes the others.
    h.biClrUsed = 1u << info.bitCount;
    const BmpDecoder::Palette palette = BmpDecoder::palette(bytes, info);
    for (std::size_t i = 0; i < h.biClrUsed; ++i) {
        source.colors[i].rgbBlue = static_cast<BYTE>(palette[i] & 0xFF);
        source.colors[i].rgbGreen = static_cast<BYTE>((palette[i] >> 8) & 0xFF);
        source.colors[i].rgbRed = static_cast<BYTE>((palette[i] >> 16) & 0xFF);
    }
    return source;
}

// The colour table entry that is black, for the pixels an RLE stream leaves out; none when
// the table holds 256 other colours.
std::optional<std::uint8_t> blackEntry(const BmpDecoder::Palette& palette) {
    const auto black = std::find(palette.begin(), palette.end(), 0u);
    if (black == palette.end()) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(black - palette.begin());
}

// Where two rows first differ (length when they are the same) and where rows that differ last
// differ, eight bytes at a time: a byte loop over the margins of a changed row took longer
// than comparing the rows whole, and each row is gone through once.
std::uint64_t word(const std::uint8_t* at) {
    std::uint64_t value = 0;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

std::size_t firstDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t length) {
    std::size_t at = 0;
    // Rows that are the same go by 32 bytes at a time.
    for (; at + 32 <= length; at += 32) {
        if (((word(a + at) ^ word(b + at)) | (word(a + at + 8) ^ word(b + at + 8)) |
             (word(a + at + 16) ^ word(b + at + 16)) | (word(a + at + 24) ^ word(b + at + 24))) !=
            0) {
            break;
        }
    }
    for (; at + 8 <= length; at += 8) {
        if (const std::uint64_t bits = word(a + at) ^ word(b + at); bits != 0) {
            return at + static_cast<std::size_t>(std::countr_zero(bits)) / 8;  // little-endian
        }
    }
    while (at < length && a[at] == b[at]) {
        ++at;
    }
    return at;
}

std::size_t lastDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t length) {
    std::size_t end = length;
    for (; end >= 8; end -= 8) {
        if (const std::uint64_t bits = word(a + end - 8) ^ word(b + end - 8); bits != 0) {
            return end - 1 - static_cast<std::size_t>(std::countl_zero(bits)) / 8;
        }
    }
    while (a[end - 1] == b[end - 1]) {
        --end;
    }
    return end - 1;
}

}  // namespace

DibPicture::DibPicture(DibPicture&& other) noexcept {
    *this = std::move(other);
}

DibPicture& DibPicture::operator=(DibPicture&& other) noexcept {
    if (this != &other) {
        // The rows pointer goes with the memory it points into; the rest is plain moving.
        bitmap_ = std::move(other.bitmap_);
        indices_ = std::move(other.indices_);
        colours_ = std::move(other.colours_);
        bits_ = std::exchange(other.bits_, nullptr);
        stride_ = std::exchange(other.stride_, 0);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        indexed_ = std::exchange(other.indexed_, false);
        palette_ = std::move(other.palette_);
        file_ = std::move(other.file_);
        stretched_ = std::move(other.stretched_);
        resampler_ = std::move(other.resampler_);
        drawnWidth_ = std::exchange(other.drawnWidth_, 0);
        drawnHeight_ = std::exchange(other.drawnHeight_, 0);
    }
    return *this;
}

DibPicture DibPicture::load(const FileSource& files, const std::wstring& path) {
    return load(files, path, DibPicture());
}

DibPicture DibPicture::load(const FileSource& files, const std::wstring& path,
                            DibPicture&& recycled) {
    DibPicture spare = std::move(recycled);
    std::string bytes = files.readAll(path);
    const BmpInfo info = BmpInspector::inspect(bytes, path);

    DibPicture picture;
    picture.stretched_ = std::move(spare.stretched_);
    picture.resampler_ = std::move(spare.resampler_);
    picture.palette_ = std::move(spare.palette_);
    picture.palette_.clear();
    picture.width_ = info.width;
    picture.height_ = info.height;
    if (BmpRgbDecoder::decodes(info)) {
        picture.colours_ = std::move(spare.colours_);
        spare = DibPicture();  // its other memory goes before the new pixels take some
        BmpRgbDecoder::decode(bytes, info, picture.colours_);
        picture.bits_ = reinterpret_cast<std::uint8_t*>(picture.colours_.data());
        picture.stride_ = static_cast<std::size_t>(info.width) * sizeof(std::uint32_t);
        picture.keepFileForComparing(std::move(bytes));
        return picture;
    }
    if (BmpDecoder::decodesIndexed(info)) {
        const BmpDecoder::Palette palette = BmpDecoder::palette(bytes, info);
        // Pixels an RLE stream leaves out show black, as GDI leaves them in a fresh bitmap;
        // an indexed picture shows black only through a black entry of its table.
        const std::optional<std::uint8_t> black =
            info.paintsEveryPixel ? std::optional<std::uint8_t>(0) : blackEntry(palette);
        if (black) {
            picture.indices_ = std::move(spare.indices_);
            BmpDecoder::decodeIndexed(bytes, info, *black, picture.indices_);
            picture.bits_ = picture.indices_.data();
            picture.stride_ = static_cast<std::size_t>(info.width);
            picture.indexed_ = true;
            picture.palette_.assign(palette.begin(), palette.end());
            picture.keepFileForComparing(std::move(bytes));
            return picture;
        }
    }
    picture.decodeWithGdi(bytes, info, path, std::move(spare));
    picture.keepFileForComparing(std::move(bytes));
    return picture;
}

void DibPicture::decodeWithGdi(const std::string& bytes, const BmpInfo& info,
                               const std::wstring& path, DibPicture&& spare) {
    const SourceInfo source = describeSource(info, bytes);
    BITMAPINFO target{};
    target.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    target.bmiHeader.biWidth = info.width;
    target.bmiHeader.biHeight = -info.height;  // top-down
    target.bmiHeader.biPlanes = 1;
    target.bmiHeader.biBitCount = 32;
    target.bmiHeader.biCompression = BI_RGB;
    stride_ = static_cast<std::size_t>(info.width) * 4;

    const bool fits = spare.bitmap_ && !spare.indexed_ && spare.width_ == info.width &&
                      spare.height_ == info.height;
    if (fits) {
        // Its rows are overwritten below, and cleared first where the file leaves some out.
        bitmap_ = std::move(spare.bitmap_);
        bits_ = spare.bits_;
        if (!info.paintsEveryPixel) {
            ::GdiFlush();
            std::memset(bits_, 0, stride_ * static_cast<std::size_t>(info.height));
        }
    } else {
        spare = DibPicture();  // its memory goes before the new bitmap takes some
        void* bits = nullptr;
        bitmap_.reset(::CreateDIBSection(nullptr, &target, DIB_RGB_COLORS, &bits, nullptr, 0));
        bits_ = static_cast<std::uint8_t*>(bits);
    }
    if (!bitmap_ || bits_ == nullptr) {
        throw AppError(Captions::kGdiRefused, path);
    }

    const void* pixels = bytes.data() + info.pixelOffset;
    const auto* sourceInfo = reinterpret_cast<const BITMAPINFO*>(&source);
    int rows = 0;
    {
        // SetDIBits takes any DC for RGB colours, and the screen's costs nothing to get.
        const WindowDc screen(nullptr);
        rows = ::SetDIBits(screen.get(), bitmap_.get(), 0, static_cast<UINT>(info.height), pixels,
                           sourceInfo, DIB_RGB_COLORS);
    }
    if (rows <= 0) {
        // Not every GDI converts every format between bitmaps; painting the pixels into the
        // bitmap through a DC converts them as drawing on screen does.
        const unique_hdc memory(::CreateCompatibleDC(nullptr));
        if (!memory) {
            throw AppError(Captions::kGdiRefused, path);
        }
        const SelectObjectScope selected(memory.get(), bitmap_.get());
        rows = ::StretchDIBits(memory.get(), 0, 0, info.width, info.height, 0, 0, info.width,
                               info.height, pixels, sourceInfo, DIB_RGB_COLORS, SRCCOPY);
    }
    if (rows <= 0) {  // GDI_ERROR included
        throw AppError(Captions::kGdiRefused, path);
    }
}

void DibPicture::keepFileForComparing(std::string&& bytes) {
    // Two pictures from the same bytes are the same pixels, which spares comparing them pixel
    // by pixel; only worth keeping where the file is smaller than its pixels, as compressed
    // files are.
    if (bytes.size() < stride_ * static_cast<std::size_t>(height_)) {
        file_ = std::move(bytes);
    }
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
    if (bits_ == nullptr || width <= 0 || height <= 0) {
        return;  // moved from, or nothing to cover
    }
    ::GdiFlush();  // GDI may batch the decoding
    resampler_.prepare(width_, height_, width, height);
    // The region of the target to paint: all of it, or the target pixels that show where the
    // picture differs from the one the target shows.
    PixelBox region{0, 0, width, height};
    if (shown != nullptr && shows(*shown, width, height)) {
        const std::optional<PixelBox> changed = differences(*shown);
        region = changed ? resampler_.targetsShowing(*changed) : PixelBox{};
    }
    drawnWidth_ = width;
    drawnHeight_ = height;
    if (region.empty()) {
        return;  // the target shows this picture already
    }
    // Resampled here, as GDI's own stretching either drops pixels or, where it smooths
    // (halftone), is slow: GDI only copies the rows.
    stretched_.resize(static_cast<std::size_t>(region.width()) *
                      static_cast<std::size_t>(region.height()));
    const SourcePixels source{bits_, stride_, width_, height_,
                              indexed_ ? palette_.data() : nullptr};
    resampler_.resample(source, region, stretched_.data());
    copyToDevice(dc, target.left + region.left, target.top + region.top, region);
}

void DibPicture::copyToDevice(HDC dc, int left, int top, const PixelBox& region) const {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = region.width();
    info.bmiHeader.biHeight = -region.height();  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    ::SetDIBitsToDevice(
        dc, left, top, static_cast<DWORD>(region.width()), static_cast<DWORD>(region.height()), 0,
        0, 0, static_cast<UINT>(region.height()), stretched_.data(), &info, DIB_RGB_COLORS);
}

bool DibPicture::shows(const DibPicture& shown, int width, int height) const {
    return shown.bits_ != nullptr && shown.drawnWidth_ == width && shown.drawnHeight_ == height &&
           shown.width_ == width_ && shown.height_ == height_ && shown.indexed_ == indexed_ &&
           shown.palette_ == palette_;
}

std::optional<PixelBox> DibPicture::differences(const DibPicture& shown) const {
    if (!file_.empty() && file_ == shown.file_) {
        return std::nullopt;
    }
    const std::size_t pixelBytes = indexed_ ? 1 : 4;
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * pixelBytes;
    std::optional<PixelBox> box;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* mine = bits_ + static_cast<std::size_t>(y) * stride_;
        const std::uint8_t* theirs = shown.bits_ + static_cast<std::size_t>(y) * shown.stride_;
        const std::size_t first = firstDifference(mine, theirs, rowBytes);
        if (first == rowBytes) {
            continue;
        }
        const std::size_t last = lastDifference(mine, theirs, rowBytes);
        const int left = static_cast<int>(first / pixelBytes);
        const int right = static_cast<int>(last / pixelBytes) + 1;
        if (!box) {
            box = PixelBox{left, y, right, y + 1};
        } else {
            box->left = std::min(box->left, left);
            box->right = std::max(box->right, right);
            box->bottom = y + 1;
        }
    }
    return box;
}

}  // namespace honokaze::win32
