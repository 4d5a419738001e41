#pragma once

#include <string>

#include "core/data/FileSource.h"
#include "tools/check_installation/PictureLoader.h"

namespace honokaze::win32 {

// Loads a picture exactly as the program does before it paints one: DibPicture::load, the BMP
// check and GDI's conversion to a 32-bpp bitmap.
class DibPictureLoader final : public PictureLoader {
public:
    explicit DibPictureLoader(const FileSource& files) : files_(files) {}

    void load(const std::wstring& path) const override;

private:
    const FileSource& files_;
};

}  // namespace honokaze::win32
