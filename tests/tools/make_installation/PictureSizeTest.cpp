/*
 * Checks which picture sizes fit, at the edges of each limit.
 */
#include "tools/make_installation/PictureSize.h"

#include <gtest/gtest.h>

#include <string>

namespace honokaze {
namespace {

TEST(PictureSizeTest, FitsWhatTheProgramShows) {
    struct Case {
        int width;
        int height;
        bool fits;
    };
    // 4096 x 4096, 8192 x 2048 and 16384 x 1024 all come to 16,777,216 pixels, the most that fits,
    // so one more column or row is refused. 16385 x 1000 has fewer pixels and fails on its side
    // alone.
    for (const Case& testCase : {
             Case{32, 32, true},
             Case{31, 32, false},
             Case{32, 31, false},
             Case{PictureSize::kDefaultWidth, PictureSize::kDefaultHeight, true},
             Case{4096, 4096, true},
             Case{4097, 4096, false},
             Case{8192, 2048, true},
             Case{8192, 2049, false},
             Case{16384, 1024, true},
             Case{16385, 1000, false},
             Case{1000, 16385, false},
         }) {
        SCOPED_TRACE(std::to_string(testCase.width) + " x " + std::to_string(testCase.height));
        EXPECT_EQ((PictureSize{testCase.width, testCase.height}.fits()), testCase.fits);
    }
}

}  // namespace
}  // namespace honokaze
