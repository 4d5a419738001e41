#include "core/data/BmpRgbDecoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <stdexcept>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define HONOKAZE_RGB_DECODER_SSE2 1
#endif

namespace honokaze {

namespace {

// Pixels are read whole, in the file's byte order.
static_assert(std::endian::native == std::endian::little);

constexpr std::uint32_t kRed8 = 0x00FF0000u;
constexpr std::uint32_t kGreen8 = 0x0000FF00u;
constexpr std::uint32_t kBlue8 = 0x000000FFu;

std::uint32_t load32(const char* at) {
    std::uint32_t value = 0;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

std::uint64_t load64(const char* at) {
    std::uint64_t value = 0;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

std::uint32_t byteAt(const char* at) {
    return static_cast<std::uint8_t>(*at);
}

// Widening a channel of n bits to the nearest of the 8-bit levels, value * 255 / (2^n - 1)
// rounded, as (value * multiplier + addend) >> 6: 16-bit arithmetic, so that SSE2 widens eight
// 16-bit pixels at once. By n, 1 to 8.
struct Widening {
    std::uint16_t multiplier;
    std::uint16_t addend;
};
constexpr std::array<Widening, 9> kWidenings = {{{0, 0},
                                                 {16320, 0},
                                                 {5440, 0},
                                                 {2331, 30},
                                                 {1088, 0},
                                                 {527, 23},
                                                 {259, 33},
                                                 {129, 0},
                                                 {64, 0}}};

constexpr bool widensExactly(std::uint32_t bits) {
    const std::uint32_t top = (1u << bits) - 1u;
    for (std::uint32_t value = 0; value <= top; ++value) {
        const Widening w = kWidenings[bits];
        if (((value * w.multiplier + w.addend) >> 6) != (value * 255u + top / 2u) / top) {
            return false;
        }
    }
    return true;
}
static_assert(widensExactly(1) && widensExactly(2) && widensExactly(3) && widensExactly(4) &&
              widensExactly(5) && widensExactly(6) && widensExactly(7) && widensExactly(8));

// One channel of a pixel with bit fields: its bits, at most the top 8 of them, widened to an
// 8-bit level.
class Channel {
public:
    explicit Channel(std::uint32_t mask) {
        const int bits = std::popcount(mask);
        const int kept = std::min(bits, 8);
        shift_ = std::countr_zero(mask) + bits - kept;
        top_ = (1u << kept) - 1u;
        widening_ = kWidenings[static_cast<std::size_t>(kept)];
    }

    std::uint32_t level(std::uint32_t pixel) const {
        return (((pixel >> shift_) & top_) * widening_.multiplier + widening_.addend) >> 6;
    }

#ifdef HONOKAZE_RGB_DECODER_SSE2
    // The levels of eight 16-bit pixels.
    __m128i levels(__m128i pixels) const {
        const __m128i value = _mm_and_si128(_mm_srl_epi16(pixels, _mm_cvtsi32_si128(shift_)),
                                            _mm_set1_epi16(static_cast<short>(top_)));
        const __m128i scaled =
            _mm_mullo_epi16(value, _mm_set1_epi16(static_cast<short>(widening_.multiplier)));
        return _mm_srli_epi16(
            _mm_add_epi16(scaled, _mm_set1_epi16(static_cast<short>(widening_.addend))), 6);
    }
#endif

private:
    int shift_ = 0;
    std::uint32_t top_ = 0;
    Widening widening_{};
};

// A row of 3-byte pixels (B, G, R). Four pixels come out of two overlapping 8-byte reads while
// the row's stored bytes, padding included, hold the second read.
void rowOf24(const char* from, std::size_t stride, std::size_t width, std::uint32_t* to) {
    std::size_t x = 0;
    for (; x + 4 <= width && 3 * x + 14 <= stride; x += 4) {
        const std::uint64_t first = load64(from + 3 * x);
        const std::uint64_t second = load64(from + 3 * x + 6);
        to[x] = static_cast<std::uint32_t>(first) & 0xFFFFFFu;
        to[x + 1] = static_cast<std::uint32_t>(first >> 24) & 0xFFFFFFu;
        to[x + 2] = static_cast<std::uint32_t>(second) & 0xFFFFFFu;
        to[x + 3] = static_cast<std::uint32_t>(second >> 24) & 0xFFFFFFu;
    }
    for (; x < width; ++x) {
        const char* at = from + 3 * x;
        to[x] = byteAt(at) | byteAt(at + 1) << 8 | byteAt(at + 2) << 16;
    }
}

// A row of 32-bit pixels with 8 bits a channel where the file's default puts them: copied
// whole, then the fourth byte cleared, which vectorises where reading pixel by pixel from the
// file's bytes does not (they might be the same memory as far as the compiler knows).
void rowOf32(const char* from, std::size_t width, std::uint32_t* to) {
    std::memcpy(to, from, width * sizeof(std::uint32_t));
    for (std::size_t x = 0; x < width; ++x) {
        to[x] &= 0xFFFFFFu;
    }
}

// A row of 16- or 32-bit pixels with any bit fields, 16-bit ones eight at a time where there
// is SSE2.
class FieldRows {
public:
    explicit FieldRows(const BmpInfo& info)
        : red_(info.redMask),
          green_(info.greenMask),
          blue_(info.blueMask),
          bytes_(info.bitCount / 8u) {}

    void row(const char* from, std::size_t width, std::uint32_t* to) const {
        std::size_t x = 0;
#ifdef HONOKAZE_RGB_DECODER_SSE2
        for (; bytes_ == 2 && x + 8 <= width; x += 8) {
            const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 2 * x));
            // Green and blue as the low halves of the colours, red as the high ones.
            const __m128i low =
                _mm_or_si128(_mm_slli_epi16(green_.levels(pixels), 8), blue_.levels(pixels));
            const __m128i high = red_.levels(pixels);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_unpacklo_epi16(low, high));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x + 4), _mm_unpackhi_epi16(low, high));
        }
#endif
        for (; x < width; ++x) {
            const char* at = from + bytes_ * x;
            const std::uint32_t pixel =
                bytes_ == 2 ? (byteAt(at) | byteAt(at + 1) << 8) : load32(at);
            to[x] = red_.level(pixel) << 16 | green_.level(pixel) << 8 | blue_.level(pixel);
        }
    }

private:
    Channel red_;
    Channel green_;
    Channel blue_;
    std::size_t bytes_;
};

}  // namespace

bool BmpRgbDecoder::decodes(const BmpInfo& info) {
    return (info.bitCount == 16 || info.bitCount == 24 || info.bitCount == 32) &&
           (info.compression == BmpCompression::Rgb ||
            info.compression == BmpCompression::Bitfields);
}

void BmpRgbDecoder::decode(std::string_view bytes, const BmpInfo& info,
                           std::vector<std::uint32_t>& pixels) {
    if (!decodes(info) || info.width <= 0 || info.height <= 0 || info.pixelOffset > bytes.size() ||
        info.pixelBytes > bytes.size() - info.pixelOffset) {
        throw std::invalid_argument("not a checked picture of 16, 24 or 32 bits");
    }
    const auto width = static_cast<std::size_t>(info.width);
    const auto height = static_cast<std::size_t>(info.height);
    if (info.stride < width * (info.bitCount / 8u) || info.pixelBytes / info.stride < height) {
        throw std::invalid_argument("rows beyond the pixel data");
    }
    pixels.resize(width * height);
    const char* data = bytes.data() + info.pixelOffset;
    const auto eachRow = [&](const auto& decodeRow) {
        for (std::size_t row = 0; row < height; ++row) {
            const std::size_t to = info.topDown ? row : height - 1 - row;
            decodeRow(data + row * info.stride, pixels.data() + to * width);
        }
    };
    if (info.bitCount == 24) {
        eachRow(
            [&](const char* from, std::uint32_t* to) { rowOf24(from, info.stride, width, to); });
    } else if (info.bitCount == 32 && info.redMask == kRed8 && info.greenMask == kGreen8 &&
               info.blueMask == kBlue8) {
        eachRow([&](const char* from, std::uint32_t* to) { rowOf32(from, width, to); });
    } else {
        const FieldRows fields(info);
        eachRow([&](const char* from, std::uint32_t* to) { fields.row(from, width, to); });
    }
}

}  // namespace honokaze
