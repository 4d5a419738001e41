// The largest picture an installation may hold is read whole: 4096 × 4096 pixels at 32 bits,
// with the largest header, bit fields and a colour table of 256 entries as well.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/data/AppError.h"
#include "core/data/BmpInspector.h"
#include "native/NativeFileSource.h"
#include "native/NativePath.h"
#include "tests/support/BmpBuilder.h"

namespace honokaze {
namespace {

namespace fs = std::filesystem;

TEST(LargestPictureTest, FitsUnderTheFileCapAndPassesTheCheck) {
    testsupport::BmpBuilder builder;
    builder.headerSize = 124;
    builder.width = 4096;
    builder.height = 4096;
    builder.bitCount = 32;
    builder.compression = 3;
    builder.masks[0] = 0xFF0000;
    builder.masks[1] = 0x00FF00;
    builder.masks[2] = 0x0000FF;
    builder.colorsUsed = 256;
    const std::string bytes = builder.build();
    ASSERT_GT(bytes.size(), 64u << 20);

    const fs::path file = fs::temp_directory_path() / "honokaze_largest_picture.bmp";
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
    const std::wstring path = *NativePath::wide(file.string());
    std::string read;
    try {
        read = NativeFileSource().readAll(path);
    } catch (const AppError& error) {
        ADD_FAILURE() << ::testing::PrintToString(error.fault());
    }
    fs::remove(file);
    ASSERT_EQ(read.size(), bytes.size());
    EXPECT_EQ(BmpInspector::inspect(read, path).width, 4096);
}

}  // namespace
}  // namespace honokaze
