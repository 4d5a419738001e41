#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/data/BmpInspector.h"
#include "core/data/FileSource.h"
#include "core/picture/PictureResampler.h"
#include "core/picture/PixelBox.h"
#include "win32/common/UniqueHandles.h"

namespace honokaze::win32 {

// A BMP picture decoded and ready to paint: 8-bpp files (uncompressed or RLE8) as palette
// indices decoded by BmpDecoder (unless an RLE stream leaves pixels out and the table has no
// black for them), 16-, 24- and 32-bpp files as 32-bit colours decoded by BmpRgbDecoder, every
// other file by GDI into a 32-bpp device-independent bitmap. Nothing is cached: each load
// reads and checks the file again, and a picture owns at most one GDI object.
class DibPicture {
public:
    // Reads the file whole, checks it with BmpInspector and decodes the checked bytes (GDI
    // those of 1 and 4 bpp, RLE4 among them, and the RLE8 ones above). Throws AppError naming the
    // file when it cannot be read, is no usable BMP, or GDI refuses it.
    static DibPicture load(const FileSource& files, const std::wstring& path);
    // The same, decoding into the memory of a picture that is no longer shown when its size
    // and depth fit, which spares a fresh allocation per picture. Only memory is taken over:
    // the new picture is read, checked and decoded from its file as by the load above, and
    // rows the file leaves out stay black as in a fresh bitmap. recycled is consumed either way.
    static DibPicture load(const FileSource& files, const std::wstring& path,
                           DibPicture&& recycled);

    // No picture: draws nothing.
    DibPicture() = default;
    // A moved-from picture is no picture.
    DibPicture(DibPicture&& other) noexcept;
    DibPicture& operator=(DibPicture&& other) noexcept;
    DibPicture(const DibPicture&) = delete;
    DibPicture& operator=(const DibPicture&) = delete;
    ~DibPicture() = default;

    int width() const { return width_; }
    int height() const { return height_; }

    // Stretches the picture over the whole target, proportions not kept, each side resampled
    // on its own (PictureResampler: area averaging to shrink, linear interpolation to enlarge).
    // The DC's stretch mode and brush origin are left as they are: the resampling is done here,
    // and GDI only copies the resampled rows.
    void draw(HDC dc, const RECT& target) const;
    // The same over a target that shows shown, as drawn there last at this size: only the
    // target pixels that take a source pixel where the two pictures differ are resampled and
    // painted (nothing when they are the same), which spares the work and the copy to the
    // screen of what is there already. Any other shown paints all.
    void draw(HDC dc, const RECT& target, const DibPicture& shown) const;

private:
    void decodeWithGdi(const std::string& bytes, const BmpInfo& info, const std::wstring& path,
                       DibPicture&& spare);
    void keepFileForComparing(std::string&& bytes);
    void paint(HDC dc, const RECT& target, const DibPicture* shown) const;
    // The resampled rows of region to the DC, their top left corner at (left, top).
    void copyToDevice(HDC dc, int left, int top, const PixelBox& region) const;
    // Whether the target, of the given size, shows shown as this picture would be drawn over it.
    bool shows(const DibPicture& shown, int width, int height) const;
    // The source pixels where the two differ; nothing when they are the same.
    std::optional<PixelBox> differences(const DibPicture& shown) const;

    unique_hbitmap bitmap_;               // the 32-bpp rows GDI decoded into
    std::vector<std::uint8_t> indices_;   // or the palette indices, width bytes a row
    std::vector<std::uint32_t> colours_;  // or the colours the core decoded, width a row
    std::uint8_t* bits_ = nullptr;        // the rows of any of them, top row first
    std::size_t stride_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool indexed_ = false;                // 8 bits per pixel, through palette_
    std::vector<std::uint32_t> palette_;  // 0x00RRGGBB by index, for an indexed picture
    std::string file_;  // the file's bytes, where comparing them is cheaper than the pixels
    // The resampled rows of the last draw and the resampler's weights for the size drawn at:
    // kept with the picture (and taken over with its memory) so that painting allocates nothing.
    mutable std::vector<std::uint32_t> stretched_;
    mutable PictureResampler resampler_;
    mutable int drawnWidth_ = 0;  // the size of the target drawn last, 0 before any draw
    mutable int drawnHeight_ = 0;
};

}  // namespace honokaze::win32
