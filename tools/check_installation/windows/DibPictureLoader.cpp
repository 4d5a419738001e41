/*
 * Hands the path to DibPicture::load with the file source given at construction.
 */
#include "tools/check_installation/windows/DibPictureLoader.h"

#include <string>

#include "win32/data/DibPicture.h"

namespace honokaze::win32 {

void DibPictureLoader::load(const std::wstring& path) const {
    DibPicture::load(files_, path);
}

}  // namespace honokaze::win32
