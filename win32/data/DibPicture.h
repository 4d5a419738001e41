#pragma once

#include <windows.h>

#include <string>

#include "common/UniqueHandles.h"
#include "data/FileSource.h"

namespace honokaze::win32 {

// A BMP picture converted to a 32-bpp device-independent bitmap, ready to paint. Nothing is
// cached: each load reads and checks the file again, and the picture owns its one GDI object.
class DibPicture {
  public:
    // Reads the file whole, checks it with BmpInspector and lets GDI decode the checked bytes
    // (colour tables, bit fields, RLE). Throws AppError naming the file when it cannot be read,
    // is no usable BMP, or GDI refuses it.
    static DibPicture load(const FileSource& files, const std::wstring& path);

    DibPicture(DibPicture&&) noexcept = default;
    DibPicture& operator=(DibPicture&&) noexcept = default;
    DibPicture(const DibPicture&) = delete;
    DibPicture& operator=(const DibPicture&) = delete;
    ~DibPicture() = default;

    int width() const { return width_; }
    int height() const { return height_; }

    // Stretches the picture over the whole target, proportions not kept, smoothed by halftone.
    // The DC's stretch mode and brush origin are put back afterwards.
    void draw(HDC dc, const RECT& target) const;

  private:
    DibPicture(unique_hbitmap bitmap, int width, int height);

    unique_hbitmap bitmap_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace honokaze::win32
