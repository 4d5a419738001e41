#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "picture/PixelBox.h"
#include "picture/ResampleAxis.h"
#include "picture/SourcePixels.h"

namespace honokaze {

// Stretches a picture to a target size, proportions not kept, each side on its own: area
// averaging where the target is shorter, linear interpolation where it is longer, a copy
// where the lengths match (ResampleAxis). Only a region of the target is computed at a time,
// so that a picture that changes in part is worked out only where it changed. The weights are
// kept until the sizes change, and the memory of the rows in between with them, so that
// resampling again at the same sizes allocates nothing.
//
//     resampler.prepare(722, 673, 501, 510);
//     const PixelBox region = resampler.targetsShowing(changedSourceBox);
//     resampler.resample(source, region, out);  // region.width() * region.height() pixels
class PictureResampler {
public:
    // Both sizes at least 1 × 1.
    void prepare(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

    int targetWidth() const { return across_.targetLength(); }
    int targetHeight() const { return down_.targetLength(); }
    // The target pixels that take any pixel of the source box: those whose area covers part of
    // it when shrinking, those next to it when enlarging.
    PixelBox targetsShowing(const PixelBox& sourceBox) const;
    // Works out the target pixels of region (inside the target) from source, of the prepared
    // source size, into out: region.width() pixels a row, 0x00RRGGBB, top row first.
    void resample(const SourcePixels& source, const PixelBox& region, std::uint32_t* out);

private:
    template <typename Pixels>
    void resampleFrom(const SourcePixels& source, const Pixels& pixels, const PixelBox& region,
                      std::uint32_t* out);
    template <typename Pixels>
    void blendRows(const Pixels& pixels, const std::uint32_t* weights, int begin, int end);
    void blendColumns(int begin, int end, int sourceBegin, std::uint32_t* out) const;

    ResampleAxis across_;
    ResampleAxis down_;
    std::vector<const std::uint8_t*> rows_;  // the source rows one target row takes
    // The source columns one target row needs, blended down: red and blue in the two halves of
    // a 64-bit word and green, each 256 times its level.
    std::vector<std::uint64_t> redBlue_;
    std::vector<std::uint32_t> green_;
    // An indexed picture's colours in the same two parts.
    std::array<std::uint64_t, 256> paletteRedBlue_{};
    std::array<std::uint32_t, 256> paletteGreen_{};
};

}  // namespace honokaze
