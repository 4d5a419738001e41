#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/picture/PixelBox.h"
#include "core/picture/ResampleAxis.h"
#include "core/picture/SourcePixels.h"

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
    // How the passes do their arithmetic: four or two pixels at a time in SSE2 where the build
    // has it, or pixel by pixel in plain code. Both give the same values to the last bit, for
    // any count of taps; Vector is Plain where there is no SSE2.
    enum class Arithmetic { Vector, Plain };

    explicit PictureResampler(Arithmetic arithmetic = Arithmetic::Vector)
        : arithmetic_(arithmetic) {}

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

    // Source columns looked at together for a flat stretch, and the colour of a chunk that is
    // not flat.
    static constexpr int kChunk = 16;
    static constexpr std::uint32_t kMixed = 0xFFFFFFFFu;

private:
    // The most rows a target row may take for its chunks to be looked at for flat ones.
    static constexpr int kMaxFlatTaps = 8;

    // Each target pixel's weights two by two, as 32-bit pairs (the first in the low half), each
    // pair four times over: what the SSE2 passes multiply by.
    static void pairUp(const ResampleAxis& axis, std::vector<std::int32_t>& pairs);
    // Notes in chunkColour_ the colour of each chunk of columns that the rows of a target row
    // hold alone, unless it holds them for these rows already.
    void findFlatChunks(const SourcePixels& source, int target, ResampleAxis::Span columns);
    // The source columns blended down into middle_ for a target row, where the pass across
    // reads them: flat chunks filled, mixed ones blended.
    void downChunks(const SourcePixels& source, int target, ResampleAxis::Span columns);
    // An indexed picture's row y looked up in the palette over chunks [begin, end) of columns.
    const std::uint32_t* expandedChunks(const SourcePixels& source, int y, std::size_t begin,
                                        std::size_t end, ResampleAxis::Span columns);
    // middle_ across into a row of region: flat chunks' target pixels filled, others blended.
    void acrossRuns(const PixelBox& region, ResampleAxis::Span columns, std::uint32_t* out) const;
    // The rows in rows_ blended down into middle with the weights of a target row, count pixels.
    void blendDown(int target, int count, std::int16_t* middle);
    // middle_, from source column sourceBegin on, blended across into the target pixels
    // [begin, end) of a row.
    void blendAcross(int begin, int end, int sourceBegin, std::uint32_t* out) const;

    Arithmetic arithmetic_;
    ResampleAxis across_;
    ResampleAxis down_;
    std::vector<const std::uint32_t*> rows_;  // the source rows one target row takes
    // One target row's source columns blended down: blue, green, red and a spare, each 128
    // times its level and a bias that rounds the pass across.
    std::vector<std::int16_t> middle_;
    std::vector<std::int32_t> acrossPairs_;  // the weights as pairUp gives them
    std::vector<std::int32_t> downPairs_;
    // An indexed picture's rows looked up, one slot per row a target row takes, and the row
    // each slot's chunks hold (-1 for none).
    std::vector<std::uint32_t> expanded_;
    std::vector<int> expandedRow_;
    std::vector<std::uint32_t> chunkColour_;  // by chunk of the current target row, or kMixed
    int flatRowsFirst_ = -1;  // the first source row of the target row chunkColour_ is for
    // The target pixels that take only pixels between cuts of the columns at chunks (cuts).
    std::vector<int> chunkStarts_;
    std::vector<int> chunkEnds_;
};

}  // namespace honokaze
