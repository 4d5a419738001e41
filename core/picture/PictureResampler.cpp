#include "picture/PictureResampler.h"

#include <cstddef>
#include <stdexcept>

namespace honokaze {

namespace {

// Red and blue of 0x00RRGGBB in the low bits of the two halves of a word, so that one
// multiplication weighs both: a half holds up to 255 * 65536 * 256 without reaching the other.
std::uint64_t redBlueOf(std::uint32_t pixel) {
    return (pixel & 0xFFu) | (std::uint64_t{pixel & 0xFF0000u} << 16);
}

std::uint32_t greenOf(std::uint32_t pixel) {
    return (pixel >> 8) & 0xFFu;
}

// A level times kOne, times 256 after the first pass, back to a rounded level.
constexpr int kFirstPassShift = ResampleAxis::kShift - 8;
constexpr int kLevelShift = ResampleAxis::kShift + 8;

std::uint64_t roundedShift(std::uint64_t value, int shift) {
    return (value + (std::uint64_t{1} << (shift - 1))) >> shift;
}

struct Pixels32 {
    static std::uint32_t at(const std::uint8_t* row, int x) {
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }
    std::uint64_t redBlue(const std::uint8_t* row, int x) const { return redBlueOf(at(row, x)); }
    std::uint32_t green(const std::uint8_t* row, int x) const { return greenOf(at(row, x)); }
};

struct IndexedPixels {
    const std::uint64_t* redBlues;
    const std::uint32_t* greens;
    std::uint64_t redBlue(const std::uint8_t* row, int x) const { return redBlues[row[x]]; }
    std::uint32_t green(const std::uint8_t* row, int x) const { return greens[row[x]]; }
};

// One target row's pass down: the source rows it takes, blended column by column.
struct Down {
    const std::uint8_t* const* rows;
    const std::uint32_t* weights;
    int count;
    int begin;  // the source columns
    int end;
    std::uint64_t* redBlue;  // from begin on
    std::uint32_t* green;
};

// kTaps is the count of rows, or 0 for down.count: a fixed count lets the loop be unrolled.
template <int kTaps, typename Pixels>
void blendDown(const Pixels& pixels, const Down& down) {
    const int taps = kTaps > 0 ? kTaps : down.count;
    std::uint64_t* redBlue = down.redBlue;
    std::uint32_t* green = down.green;
    for (int x = down.begin; x < down.end; ++x) {
        std::uint64_t rb = 0;
        std::uint32_t g = 0;
        for (int k = 0; k < taps; ++k) {
            rb += down.weights[k] * pixels.redBlue(down.rows[k], x);
            g += down.weights[k] * pixels.green(down.rows[k], x);
        }
        *redBlue++ = roundedShift(rb & 0xFFFFFFFFu, kFirstPassShift) |
                     roundedShift(rb >> 32, kFirstPassShift) << 32;
        *green++ = static_cast<std::uint32_t>(roundedShift(g, kFirstPassShift));
    }
}

// One target row's pass across, from the row blended down.
struct Across {
    const ResampleAxis& axis;
    int begin;  // the target columns
    int end;
    int sourceBegin;  // the first source column blended down
    const std::uint64_t* redBlue;
    const std::uint32_t* green;
};

template <int kTaps>
void blendAcross(const Across& across, std::uint32_t* out) {
    for (int x = across.begin; x < across.end; ++x) {
        const ResampleAxis::Taps columns = across.axis.taps(x);
        const int taps = kTaps > 0 ? kTaps : columns.count;
        const auto from = static_cast<std::size_t>(columns.first - across.sourceBegin);
        const std::uint64_t* redBlue = across.redBlue + from;
        const std::uint32_t* green = across.green + from;
        std::uint64_t rb = 0;
        std::uint64_t g = 0;
        for (int k = 0; k < taps; ++k) {
            rb += std::uint64_t{columns.weights[k]} * redBlue[k];
            g += std::uint64_t{columns.weights[k]} * green[k];
        }
        const std::uint64_t red = roundedShift(rb >> 32, kLevelShift);
        const std::uint64_t blue = roundedShift(rb & 0xFFFFFFFFu, kLevelShift);
        *out++ = static_cast<std::uint32_t>(red << 16 | roundedShift(g, kLevelShift) << 8 | blue);
    }
}

}  // namespace

void PictureResampler::prepare(int sourceWidth, int sourceHeight, int targetWidth,
                               int targetHeight) {
    across_.prepare(sourceWidth, targetWidth);
    down_.prepare(sourceHeight, targetHeight);
    redBlue_.resize(static_cast<std::size_t>(sourceWidth));
    green_.resize(static_cast<std::size_t>(sourceWidth));
}

PixelBox PictureResampler::targetsShowing(const PixelBox& sourceBox) const {
    const ResampleAxis::Span columns = across_.targetsTaking(sourceBox.left, sourceBox.right);
    const ResampleAxis::Span rows = down_.targetsTaking(sourceBox.top, sourceBox.bottom);
    return {columns.begin, rows.begin, columns.end, rows.end};
}

void PictureResampler::resample(const SourcePixels& source, const PixelBox& region,
                                std::uint32_t* out) {
    if (source.width != across_.sourceLength() || source.height != down_.sourceLength()) {
        throw std::invalid_argument("the picture is not of the prepared size");
    }
    if (source.palette == nullptr) {
        resampleFrom(source, Pixels32{}, region, out);
        return;
    }
    for (std::size_t i = 0; i < paletteGreen_.size(); ++i) {
        paletteRedBlue_[i] = redBlueOf(source.palette[i]);
        paletteGreen_[i] = greenOf(source.palette[i]);
    }
    resampleFrom(source, IndexedPixels{paletteRedBlue_.data(), paletteGreen_.data()}, region, out);
}

template <typename Pixels>
void PictureResampler::resampleFrom(const SourcePixels& source, const Pixels& pixels,
                                    const PixelBox& region, std::uint32_t* out) {
    // Down first, over only the source columns the region's columns take, then across.
    const ResampleAxis::Span columns = across_.sourcesOf(region.left, region.right);
    const auto rowLength = static_cast<std::size_t>(region.width());
    for (int y = region.top; y < region.bottom; ++y) {
        const ResampleAxis::Taps rows = down_.taps(y);
        rows_.clear();
        for (int k = 0; k < rows.count; ++k) {
            rows_.push_back(source.rows + static_cast<std::size_t>(rows.first + k) * source.stride);
        }
        blendRows(pixels, rows.weights, columns.begin, columns.end);
        blendColumns(region.left, region.right, columns.begin, out);
        out += rowLength;
    }
}

template <typename Pixels>
void PictureResampler::blendRows(const Pixels& pixels, const std::uint32_t* weights, int begin,
                                 int end) {
    const int count = static_cast<int>(rows_.size());
    const Down down{rows_.data(), weights, count, begin, end, redBlue_.data(), green_.data()};
    switch (count) {
        case 1:
            blendDown<1>(pixels, down);
            break;
        case 2:
            blendDown<2>(pixels, down);
            break;
        case 3:
            blendDown<3>(pixels, down);
            break;
        default:
            blendDown<0>(pixels, down);
            break;
    }
}

void PictureResampler::blendColumns(int begin, int end, int sourceBegin, std::uint32_t* out) const {
    const Across across{across_, begin, end, sourceBegin, redBlue_.data(), green_.data()};
    switch (across_.taps(begin).count) {
        case 1:
            blendAcross<1>(across, out);
            break;
        case 2:
            blendAcross<2>(across, out);
            break;
        case 3:
            blendAcross<3>(across, out);
            break;
        default:
            blendAcross<0>(across, out);
            break;
    }
}

}  // namespace honokaze
