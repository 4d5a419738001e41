#include "core/picture/PictureResampler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define HONOKAZE_RESAMPLER_SSE2 1
#endif

namespace honokaze {

namespace {

// A level times kOne after the pass down, kept as 128 times the level between the passes (a
// signed 16-bit lane holds it) and times 128 kOne after the pass across.
constexpr int kMiddleShift = ResampleAxis::kShift - 7;
constexpr int kOutShift = ResampleAxis::kShift + 7;
// Added to every value of the middle row: as a target pixel's weights across add up to kOne,
// it adds half of the last shift's unit to each sum across, the rounding carried along.
constexpr int kBias = 1 << (kOutShift - 1 - ResampleAxis::kShift);
constexpr int kMiddleRounding = (1 << (kMiddleShift - 1)) + (kBias << kMiddleShift);
// Source columns looked at together for a flat stretch.
constexpr int kChunk = PictureResampler::kChunk;
constexpr std::uint32_t kMixed = PictureResampler::kMixed;

// The one index that the rows hold over count columns from x on, or kMixed.
std::uint32_t flatIndex(const std::uint8_t* const* rows, int taps, int x, int count) {
    const std::uint8_t index = rows[0][x];
#ifdef HONOKAZE_RESAMPLER_SSE2
    if (count == kChunk) {
        const __m128i wanted = _mm_set1_epi8(static_cast<char>(index));
        __m128i same = _mm_set1_epi8(-1);
        for (int k = 0; k < taps; ++k) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + x));
            same = _mm_and_si128(same, _mm_cmpeq_epi8(bytes, wanted));
        }
        return _mm_movemask_epi8(same) == 0xFFFF ? index : kMixed;
    }
#endif
    for (int k = 0; k < taps; ++k) {
        for (int i = 0; i < count; ++i) {
            if (rows[k][x + i] != index) {
                return kMixed;
            }
        }
    }
    return index;
}

// The one pixel that the rows hold over count columns from x on, or kMixed.
std::uint32_t flatPixel(const std::uint32_t* const* rows, int taps, int x, int count) {
    const std::uint32_t pixel = rows[0][x];
#ifdef HONOKAZE_RESAMPLER_SSE2
    if (count == kChunk) {
        const __m128i wanted = _mm_set1_epi32(static_cast<int>(pixel));
        for (int k = 0; k < taps; ++k) {
            const auto* at = reinterpret_cast<const __m128i*>(rows[k] + x);
            const __m128i same =
                _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi32(_mm_loadu_si128(at), wanted),
                                            _mm_cmpeq_epi32(_mm_loadu_si128(at + 1), wanted)),
                              _mm_and_si128(_mm_cmpeq_epi32(_mm_loadu_si128(at + 2), wanted),
                                            _mm_cmpeq_epi32(_mm_loadu_si128(at + 3), wanted)));
            if (_mm_movemask_epi8(same) != 0xFFFF) {
                return kMixed;
            }
        }
        return pixel;
    }
#endif
    for (int k = 0; k < taps; ++k) {
        for (int i = 0; i < count; ++i) {
            if (rows[k][x + i] != pixel) {
                return kMixed;
            }
        }
    }
    return pixel;
}

// count target pixels of one colour, four at a time where there is SSE2.
void fillPixels(std::uint32_t* out, int count, std::uint32_t colour) {
    int i = 0;
#ifdef HONOKAZE_RESAMPLER_SSE2
    const __m128i four = _mm_set1_epi32(static_cast<int>(colour));
    for (; i + 4 <= count; i += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), four);
    }
#endif
    for (; i < count; ++i) {
        out[i] = colour;
    }
}

// The blended-down value of a flat stretch: each channel 128 times its level and kBias, as
// the pass down works it out from weights that add up to kOne. Two pixels at a time where
// there is SSE2.
void fillMiddle(std::uint32_t colour, int count, std::int16_t* middle) {
    const auto level = [colour](int c) {
        return static_cast<std::int16_t>((((colour >> (8 * c)) & 0xFFu) << 7) + kBias);
    };
    const std::int16_t pixel[4] = {level(0), level(1), level(2), kBias};
    int i = 0;
#ifdef HONOKAZE_RESAMPLER_SSE2
    const __m128i two = _mm_set_epi16(pixel[3], pixel[2], pixel[1], pixel[0], pixel[3], pixel[2],
                                      pixel[1], pixel[0]);
    for (; i + 2 <= count; i += 2) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(middle + 4 * static_cast<std::ptrdiff_t>(i)),
                         two);
    }
#endif
    for (; i < count; ++i) {
        std::memcpy(middle + 4 * static_cast<std::ptrdiff_t>(i), pixel, sizeof(pixel));
    }
}

// The plain passes; the SSE2 passes work out the same values to the last bit.
void downScalar(const std::uint32_t* const* rows, const std::int16_t* weights, int taps, int from,
                int count, std::int16_t* middle) {
    for (int x = from; x < count; ++x) {
        int sums[3] = {0, 0, 0};  // blue, green, red
        for (int k = 0; k < taps; ++k) {
            const std::uint32_t pixel = rows[k][x];
            for (int c = 0; c < 3; ++c) {
                sums[c] += weights[k] * static_cast<int>((pixel >> (8 * c)) & 0xFFu);
            }
        }
        std::int16_t* out = middle + 4 * static_cast<std::ptrdiff_t>(x);
        for (int c = 0; c < 3; ++c) {
            out[c] = static_cast<std::int16_t>((sums[c] + kMiddleRounding) >> kMiddleShift);
        }
        out[3] = kBias;
    }
}

void acrossScalar(const ResampleAxis& axis, int begin, int end, int sourceBegin,
                  const std::int16_t* middle, std::uint32_t* out) {
    for (int x = begin; x < end; ++x) {
        const ResampleAxis::Taps taps = axis.taps(x);
        const std::int16_t* from =
            middle + 4 * static_cast<std::ptrdiff_t>(taps.first - sourceBegin);
        int sums[3] = {0, 0, 0};
        for (int k = 0; k < taps.count; ++k) {
            for (int c = 0; c < 3; ++c) {
                sums[c] += taps.weights[k] * from[4 * k + c];
            }
        }
        std::uint32_t pixel = 0;
        for (int c = 0; c < 3; ++c) {
            const int level = sums[c] >> kOutShift;
            pixel |= static_cast<std::uint32_t>(std::clamp(level, 0, 255)) << (8 * c);
        }
        *out++ = pixel;
    }
}

#ifdef HONOKAZE_RESAMPLER_SSE2

__m128i load(const void* at) {
    return _mm_loadu_si128(static_cast<const __m128i*>(at));
}

// Eight bytes into the low half, the high half zero.
__m128i loadHalf(const void* at) {
    return _mm_loadl_epi64(static_cast<const __m128i*>(at));
}

// Four source pixels at a time, for any count of taps: each tap's bytes beside the next tap's,
// widened to 16 bits and multiplied and added pairwise with the two taps' weights (pairs), give
// each pixel's four channels as 32-bit sums. The last few columns of a row are done by the
// plain pass.
template <class Count>
void downVector(const std::uint32_t* const* rows, const std::int16_t* weights,
                const std::int32_t* pairs, Count taps, int count, std::int16_t* middle) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i rounding = _mm_set1_epi32(kMiddleRounding);
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        // Four sums in four variables, not an array, so that they stay in registers.
        __m128i sum0 = rounding;
        __m128i sum1 = rounding;
        __m128i sum2 = rounding;
        __m128i sum3 = rounding;
        auto add = [&](__m128i a, __m128i b, __m128i pair) {
            const __m128i low = _mm_unpacklo_epi8(a, b);
            const __m128i high = _mm_unpackhi_epi8(a, b);
            sum0 = _mm_add_epi32(sum0, _mm_madd_epi16(_mm_unpacklo_epi8(low, zero), pair));
            sum1 = _mm_add_epi32(sum1, _mm_madd_epi16(_mm_unpackhi_epi8(low, zero), pair));
            sum2 = _mm_add_epi32(sum2, _mm_madd_epi16(_mm_unpacklo_epi8(high, zero), pair));
            sum3 = _mm_add_epi32(sum3, _mm_madd_epi16(_mm_unpackhi_epi8(high, zero), pair));
        };
        int k = 0;
        for (; k + 1 < taps; k += 2) {
            add(load(rows[k] + x), load(rows[k + 1] + x), load(pairs + 2 * k));
        }
        if (k < taps) {
            add(load(rows[k] + x), zero, load(pairs + 2 * k));
        }
        auto* out = reinterpret_cast<__m128i*>(middle + 4 * static_cast<std::ptrdiff_t>(x));
        _mm_storeu_si128(out, _mm_packs_epi32(_mm_srai_epi32(sum0, kMiddleShift),
                                              _mm_srai_epi32(sum1, kMiddleShift)));
        _mm_storeu_si128(out + 1, _mm_packs_epi32(_mm_srai_epi32(sum2, kMiddleShift),
                                                  _mm_srai_epi32(sum3, kMiddleShift)));
    }
    downScalar(rows, weights, taps, x, count, middle);
}

// Four target pixels at a time, packed to bytes together. Each pixel's channels are 32-bit
// sums: its taps' channels two by two beside each other, multiplied and added pairwise.
template <class Count>
void acrossVector(const ResampleAxis& axis, const std::int32_t* pairs, Count taps, int begin,
                  int end, int sourceBegin, const std::int16_t* middle, std::uint32_t* out) {
    const int pairsEach = 4 * ((taps + 1) / 2);
    auto sumAt = [&](int x) {
        const std::int16_t* from =
            middle + 4 * static_cast<std::ptrdiff_t>(axis.taps(x).first - sourceBegin);
        const std::int32_t* weights = pairs + static_cast<std::ptrdiff_t>(x) * pairsEach;
        __m128i sum = _mm_setzero_si128();
        int k = 0;
        for (; k + 1 < taps; k += 2) {
            const __m128i pair =
                _mm_unpacklo_epi16(loadHalf(from + 4 * k), loadHalf(from + 4 * k + 4));
            sum = _mm_add_epi32(sum, _mm_madd_epi16(pair, load(weights + 2 * k)));
        }
        if (k < taps) {
            const __m128i pair = _mm_unpacklo_epi16(loadHalf(from + 4 * k), _mm_setzero_si128());
            sum = _mm_add_epi32(sum, _mm_madd_epi16(pair, load(weights + 2 * k)));
        }
        return _mm_srai_epi32(sum, kOutShift);
    };
    // The spare byte of a source pixel, blended like the colours, is left out.
    const __m128i colours = _mm_set1_epi32(0xFFFFFF);
    int x = begin;
    for (; x + 4 <= end; x += 4) {
        const __m128i low = _mm_packs_epi32(sumAt(x), sumAt(x + 1));
        const __m128i high = _mm_packs_epi32(sumAt(x + 2), sumAt(x + 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                         _mm_and_si128(_mm_packus_epi16(low, high), colours));
        out += 4;
    }
    for (; x < end; ++x) {
        const __m128i sum = sumAt(x);
        *out++ = static_cast<std::uint32_t>(
                     _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(sum, sum), sum))) &
                 0xFFFFFFu;
    }
}

// Calls pass with the count of taps as a constant for the usual counts, so that the compiler
// unrolls the loops over the taps, and as a plain number for any other: the same loops either
// way.
template <class Pass>
void withTapCount(int taps, Pass pass) {
    switch (taps) {
        case 1:
            return pass(std::integral_constant<int, 1>{});
        case 2:
            return pass(std::integral_constant<int, 2>{});
        case 3:
            return pass(std::integral_constant<int, 3>{});
        case 4:
            return pass(std::integral_constant<int, 4>{});
        default:
            return pass(taps);
    }
}

#endif

}  // namespace

void PictureResampler::prepare(int sourceWidth, int sourceHeight, int targetWidth,
                               int targetHeight) {
    if (!middle_.empty() && sourceWidth == across_.sourceLength() &&
        targetWidth == across_.targetLength() && sourceHeight == down_.sourceLength() &&
        targetHeight == down_.targetLength()) {
        return;  // prepared for these sizes
    }
    across_.prepare(sourceWidth, targetWidth);
    down_.prepare(sourceHeight, targetHeight);
    middle_.resize(4 * static_cast<std::size_t>(sourceWidth));
    const auto taps = static_cast<std::size_t>(down_.taps(0).count);
    rows_.resize(taps);
    expanded_.resize(taps * static_cast<std::size_t>(sourceWidth));
#ifdef HONOKAZE_RESAMPLER_SSE2
    if (arithmetic_ == Arithmetic::Vector) {
        pairUp(across_, acrossPairs_);
        pairUp(down_, downPairs_);
    }
#endif
}

void PictureResampler::pairUp(const ResampleAxis& axis, std::vector<std::int32_t>& pairs) {
    const int taps = axis.taps(0).count;
    const int pairsEach = (taps + 1) / 2;
    pairs.resize(4 * static_cast<std::size_t>(axis.targetLength()) *
                 static_cast<std::size_t>(pairsEach));
    auto at = pairs.begin();
    for (int target = 0; target < axis.targetLength(); ++target) {
        const std::int16_t* weights = axis.taps(target).weights;
        for (int k = 0; k < taps; k += 2) {
            const std::uint32_t next =
                k + 1 < taps ? static_cast<std::uint16_t>(weights[k + 1]) : 0;
            const auto pair =
                static_cast<std::int32_t>(static_cast<std::uint16_t>(weights[k]) | next << 16);
            at = std::fill_n(at, 4, pair);
        }
    }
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
    // Down first, over only the source columns the region's columns take, then across.
    const ResampleAxis::Span columns = across_.sourcesOf(region.left, region.right);
    const auto chunks =
        static_cast<std::size_t>((columns.end - columns.begin + kChunk - 1) / kChunk);
    chunkColour_.assign(chunks, kMixed);
    expandedRow_.assign(rows_.size() * chunks, -1);
    flatRowsFirst_ = -1;
    across_.cuts(columns.begin, columns.end, kChunk, chunkStarts_, chunkEnds_);
    for (int y = region.top; y < region.bottom; ++y) {
        findFlatChunks(source, y, columns);
        downChunks(source, y, columns);
        acrossRuns(region, columns, out);
        out += region.width();
    }
}

void PictureResampler::findFlatChunks(const SourcePixels& source, int target,
                                      ResampleAxis::Span columns) {
    // Where every row a target row takes holds one colour over a chunk of columns, the chunk is
    // that colour and nothing is blended: text on a plain ground is mostly such chunks. When
    // enlarging, a target row often takes the rows of the one before.
    const ResampleAxis::Taps rows = down_.taps(target);
    if (rows.first == flatRowsFirst_) {
        return;
    }
    flatRowsFirst_ = rows.first;
    if (rows.count > kMaxFlatTaps) {
        std::fill(chunkColour_.begin(), chunkColour_.end(), kMixed);
        return;
    }
    const std::uint8_t* rowBytes[kMaxFlatTaps];
    const std::uint32_t* rowPixels[kMaxFlatTaps];
    for (int k = 0; k < rows.count; ++k) {
        rowBytes[k] = source.rows + static_cast<std::size_t>(rows.first + k) * source.stride;
        rowPixels[k] = reinterpret_cast<const std::uint32_t*>(rowBytes[k]);
    }
    for (std::size_t chunk = 0; chunk < chunkColour_.size(); ++chunk) {
        const int x = columns.begin + static_cast<int>(chunk) * kChunk;
        const int count = std::min(kChunk, columns.end - x);
        if (source.palette != nullptr) {
            const std::uint32_t index = flatIndex(rowBytes, rows.count, x, count);
            chunkColour_[chunk] = index == kMixed ? kMixed : source.palette[index] & 0xFFFFFFu;
        } else {
            const std::uint32_t pixel = flatPixel(rowPixels, rows.count, x, count);
            chunkColour_[chunk] = pixel == kMixed ? kMixed : pixel & 0xFFFFFFu;
        }
    }
}

void PictureResampler::downChunks(const SourcePixels& source, int target,
                                  ResampleAxis::Span columns) {
    // The pass across fills the target pixels of a stretch of one colour and reads the middle
    // row only where it blends: in chunks next to one of another colour, or everywhere when a
    // target pixel's taps are wider than a chunk. Mixed chunks next to each other are blended
    // down together.
    const std::size_t chunks = chunkColour_.size();
    const bool wideTaps = across_.taps(0).count > kChunk;
    auto blended = [&](std::size_t chunk) {
        const std::uint32_t colour = chunkColour_[chunk];
        return wideTaps || colour == kMixed || (chunk > 0 && chunkColour_[chunk - 1] != colour) ||
               (chunk + 1 < chunks && chunkColour_[chunk + 1] != colour);
    };
    const ResampleAxis::Taps rows = down_.taps(target);
    std::size_t chunk = 0;
    while (chunk < chunks) {
        const int from = static_cast<int>(chunk) * kChunk;
        std::int16_t* middle = middle_.data() + 4 * static_cast<std::ptrdiff_t>(from);
        if (chunkColour_[chunk] != kMixed) {
            if (blended(chunk)) {
                fillMiddle(chunkColour_[chunk],
                           std::min(kChunk, columns.end - columns.begin - from), middle);
            }
            ++chunk;
            continue;
        }
        std::size_t end = chunk + 1;
        while (end < chunks && chunkColour_[end] == kMixed) {
            ++end;
        }
        const int x = columns.begin + from;
        const int count = std::min(columns.end, columns.begin + static_cast<int>(end) * kChunk) - x;
        for (int k = 0; k < rows.count; ++k) {
            const int y = rows.first + k;
            rows_[static_cast<std::size_t>(k)] =
                source.palette != nullptr
                    ? expandedChunks(source, y, chunk, end, columns)
                    : reinterpret_cast<const std::uint32_t*>(
                          source.rows + static_cast<std::size_t>(y) * source.stride) +
                          x;
        }
        blendDown(target, count, middle);
        chunk = end;
    }
}

const std::uint32_t* PictureResampler::expandedChunks(const SourcePixels& source, int y,
                                                      std::size_t begin, std::size_t end,
                                                      ResampleAxis::Span columns) {
    // Indexed rows are looked up once each: the rows a target row takes follow each other, so
    // that row y keeps slot y modulo their count until the target rows have passed it.
    const std::size_t slot = static_cast<std::size_t>(y) % rows_.size();
    std::uint32_t* expanded =
        expanded_.data() + slot * static_cast<std::size_t>(across_.sourceLength());
    const std::uint8_t* row =
        source.rows + static_cast<std::size_t>(y) * source.stride + columns.begin;
    for (std::size_t chunk = begin; chunk < end; ++chunk) {
        int& held = expandedRow_[slot * chunkColour_.size() + chunk];
        if (held != y) {
            const int from = static_cast<int>(chunk) * kChunk;
            const int count = std::min(kChunk, columns.end - columns.begin - from);
            for (int i = from; i < from + count; ++i) {
                expanded[i] = source.palette[row[i]];
            }
            held = y;
        }
    }
    return expanded + begin * kChunk;
}

void PictureResampler::acrossRuns(const PixelBox& region, ResampleAxis::Span columns,
                                  std::uint32_t* out) const {
    // The target pixels whose taps all lie in one stretch of chunks of a colour are that
    // colour; the others are blended across.
    int x = region.left;
    std::size_t chunk = 0;
    while (chunk < chunkColour_.size()) {
        const std::uint32_t colour = chunkColour_[chunk];
        std::size_t end = chunk + 1;
        while (end < chunkColour_.size() && chunkColour_[end] == colour) {
            ++end;
        }
        if (colour != kMixed) {
            const int flatBegin = std::max(chunkStarts_[chunk], x);
            const int flatEnd = std::min(chunkEnds_[end], region.right);
            if (flatBegin < flatEnd) {
                blendAcross(x, flatBegin, columns.begin, out + (x - region.left));
                fillPixels(out + (flatBegin - region.left), flatEnd - flatBegin, colour);
                x = flatEnd;
            }
        }
        chunk = end;
    }
    blendAcross(x, region.right, columns.begin, out + (x - region.left));
}

void PictureResampler::blendDown(int target, int count, std::int16_t* middle) {
    const ResampleAxis::Taps taps = down_.taps(target);
#ifdef HONOKAZE_RESAMPLER_SSE2
    if (arithmetic_ == Arithmetic::Vector) {
        const std::int32_t* pairs =
            downPairs_.data() + static_cast<std::ptrdiff_t>(target) * 4 * ((taps.count + 1) / 2);
        return withTapCount(taps.count, [&](auto constant) {
            downVector(rows_.data(), taps.weights, pairs, constant, count, middle);
        });
    }
#endif
    downScalar(rows_.data(), taps.weights, taps.count, 0, count, middle);
}

void PictureResampler::blendAcross(int begin, int end, int sourceBegin, std::uint32_t* out) const {
    if (begin >= end) {
        return;
    }
#ifdef HONOKAZE_RESAMPLER_SSE2
    if (arithmetic_ == Arithmetic::Vector) {
        return withTapCount(across_.taps(begin).count, [&](auto constant) {
            acrossVector(across_, acrossPairs_.data(), constant, begin, end, sourceBegin,
                         middle_.data(), out);
        });
    }
#endif
    acrossScalar(across_, begin, end, sourceBegin, middle_.data(), out);
}

}  // namespace honokaze
