#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/data/BmpDecoder.h"
#include "core/data/BmpInspector.h"

namespace honokaze::testsupport {

// Where the ink of one of the maker's pictures lies: the box of its pixels of more than half
// ink (the maker's palette runs from paper at 0 to ink at 255), top row first.
struct InkBox {
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;  // past the last inked column
    int bottom = INT_MIN;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    // Doubled, to stay in whole pixels.
    int doubleCentreX() const { return left + right; }
    int doubleCentreY() const { return top + bottom; }

    static InkBox of(std::string_view bmp) {
        const auto checked = BmpInspector::check(bmp);
        const BmpInfo& info = std::get<BmpInfo>(checked);
        std::vector<std::uint8_t> pixels;
        BmpDecoder::decodeIndexed(bmp, info, 0, pixels);
        const int width = static_cast<int>(info.width);
        InkBox box;
        for (std::size_t at = 0; at < pixels.size(); ++at) {
            if (pixels[at] > 128) {
                const int x = static_cast<int>(at) % width;
                const int y = static_cast<int>(at) / width;
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
        return box;
    }
};

// A small kana drawn as horizontal text sets it beside its full-size kana in a picture of its
// own: at most 72 % of its size each way, its ink to the left and below by a tenth of the full
// one's size at least.
inline testing::AssertionResult writtenSmall(std::string_view smallBmp, std::string_view fullBmp) {
    const InkBox small = InkBox::of(smallBmp);
    const InkBox full = InkBox::of(fullBmp);
    const auto failure = [&](const char* what) {
        return testing::AssertionFailure()
               << what << ": small ink " << small.left << "," << small.top << " to " << small.right
               << "," << small.bottom << ", full ink " << full.left << "," << full.top << " to "
               << full.right << "," << full.bottom;
    };
    if (small.width() * 100 > full.width() * 72 || small.height() * 100 > full.height() * 72) {
        return failure("not small enough");
    }
    if ((full.doubleCentreX() - small.doubleCentreX()) * 10 < 2 * full.width()) {
        return failure("not to the left");
    }
    if ((small.doubleCentreY() - full.doubleCentreY()) * 10 < 2 * full.height()) {
        return failure("not low");
    }
    return testing::AssertionSuccess();
}

}  // namespace honokaze::testsupport
