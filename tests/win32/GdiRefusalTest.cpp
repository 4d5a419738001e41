#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/data/AppError.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/MemoryFileSource.h"
#include "win32/common/Captions.h"
#include "win32/common/UniqueHandles.h"
#include "win32/data/DibPicture.h"

// A picture GDI will not make a bitmap for, as when the process has used up its GDI objects:
// the failure names the picture's file.

namespace honokaze::win32 {
namespace {

TEST(GdiRefusalTest, APictureGdiRefusesIsNamedWithItsFile) {
    testsupport::MemoryFileSource files;
    const std::wstring path = L"C:\\かるた\\50\\c1.bmp";
    testsupport::BmpBuilder picture;  // 4 bits a pixel: a depth GDI decodes
    picture.bitCount = 4;
    picture.width = 16;
    picture.height = 12;
    files.files[path] = picture.build();
    ASSERT_NO_THROW(DibPicture::load(files, path)) << "a sound picture, while GDI has objects";

    // Every GDI object the process may have, taken.
    std::vector<unique_hbrush> taken;
    for (int i = 0; i < 200000; ++i) {
        unique_hbrush brush(CreateSolidBrush(RGB(i & 0xFF, 0, 0)));
        if (!brush) {
            break;
        }
        taken.push_back(std::move(brush));
    }
    std::wstring fault;
    std::wstring file;
    try {
        (void)DibPicture::load(files, path);
    } catch (const AppError& error) {
        fault = error.fault();
        file = error.file();
    }
    const std::size_t count = taken.size();
    taken.clear();
    if (count == 200000) {
        GTEST_SKIP() << "GDI here gave 200000 objects and more";
    }
    EXPECT_EQ(fault, Captions::kGdiRefused) << "after " << count << " objects";
    EXPECT_EQ(file, path);
    EXPECT_NO_THROW(DibPicture::load(files, path)) << "and loads again once GDI has room";
}

}  // namespace
}  // namespace honokaze::win32
