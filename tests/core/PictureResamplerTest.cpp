/*
 * Checks PictureResampler against a slow floating-point reference, and against itself where two
 * results must match exactly. Test pictures come from fixed seeds, are wrapped by source() and go
 * through prepare() and then resample(); prepare() has to be given the picture's own size, because
 * resample() refuses any other. Comparisons with the reference allow two levels a channel, while
 * regions, flat colours and the two arithmetics are compared pixel for pixel. Some tests run over
 * named sizes, others over sides chosen for their count of taps.
 */
#include "core/picture/PictureResampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ios>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace honokaze {
namespace {

// A picture held as 32-bit pixels, or as indices into a palette when it has one.
struct TestPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
    std::vector<std::uint8_t> indices;
    // An empty palette is what marks the picture as 32-bit: at() and source() both choose by it,
    // so a picture fills either pixels, or indices and palette together.
    std::vector<std::uint32_t> palette;

    // Does no bounds check; x and y must lie inside the picture.
    std::uint32_t at(int x, int y) const {
        const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x);
        return palette.empty() ? pixels[i] : palette[indices[i]];
    }
    // Hands out pointers into this picture's own vectors, so the picture must stay alive and
    // unchanged while they are read. Rows follow each other without padding: a width of 722 gives
    // 2888 bytes a row as 32-bit pixels and 722 as indices.
    SourcePixels source() const {
        if (palette.empty()) {
            return {reinterpret_cast<const std::uint8_t*>(pixels.data()),
                    static_cast<std::size_t>(width) * 4, width, height, nullptr};
        }
        return {indices.data(), static_cast<std::size_t>(width), width, height, palette.data()};
    }
};

// The same seed gives the same picture on each run, so a failure can be repeated. Colours are
// masked to 24 bits, which leaves the spare top byte zero.
TestPicture noise(int width, int height, bool indexed, unsigned seed) {
    std::mt19937 random(seed);
    TestPicture picture{width, height, {}, {}, {}};
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (indexed) {
        for (int i = 0; i < 256; ++i) {
            picture.palette.push_back(random() & 0xFFFFFFu);
        }
        for (std::size_t i = 0; i < count; ++i) {
            // The cast keeps the low eight bits, so the index is 0 to 255 and always falls inside
            // the 256 palette entries.
            picture.indices.push_back(static_cast<std::uint8_t>(random()));
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            picture.pixels.push_back(random() & 0xFFFFFFu);
        }
    }
    return picture;
}

TestPicture flat(int width, int height, std::uint32_t colour) {
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    return {width, height, std::vector<std::uint32_t>(count, colour), {}, {}};
}

// An indexed picture of plain ground with blocks of other colours on it, some of them a pixel
// or two wide, and a few lone pixels: flat stretches with edges, as text on a plain ground.
TestPicture blocks(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    TestPicture picture{width, height, {}, {}, {}};
    for (int i = 0; i < 256; ++i) {
        picture.palette.push_back(random() & 0xFFFFFFu);
    }
    // Index 0 is the ground. The blocks below take indices 1 to 255, so none is painted with the
    // ground's own index.
    picture.indices.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    // Cuts a block off at the right and bottom edges only; left and top must already be inside the
    // picture, which the remainders by width and height ensure. A later block covers an earlier
    // one.
    auto paint = [&](int left, int top, int w, int h, std::uint8_t index) {
        for (int y = top; y < std::min(height, top + h); ++y) {
            for (int x = left; x < std::min(width, left + w); ++x) {
                picture.indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)] = index;
            }
        }
    };
    for (int block = 0; block < 40; ++block) {
        const int w = 1 + static_cast<int>(random() % 40);
        const int h = 1 + static_cast<int>(random() % 40);
        paint(static_cast<int>(random() % static_cast<unsigned>(width)),
              static_cast<int>(random() % static_cast<unsigned>(height)), w, h,
              static_cast<std::uint8_t>(1 + random() % 255));
    }
    return picture;
}

// The same picture as 32-bit pixels.
TestPicture unindexed(const TestPicture& picture) {
    // The palette stays empty, so at() on the result reads pixels. Going row by row puts each
    // colour at y * width + x, where at() looks for it.
    TestPicture pixels{picture.width, picture.height, {}, {}, {}};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            pixels.pixels.push_back(picture.at(x, y));
        }
    }
    return pixels;
}

// ---- the reference, in floating point ----------------------------------------------------

struct Weight {
    // An index along one side of the source, a column or a row depending on the side being worked
    // out.
    int source;
    double weight;
};

// The source pixels of one target pixel along one side, with their weights.
std::vector<Weight> referenceWeights(int target, int sourceLength, int targetLength) {
    std::vector<Weight> weights;
    // Source pixels per target pixel: above 1 when shrinking, below 1 when enlarging.
    const double scale = static_cast<double>(sourceLength) / targetLength;
    if (targetLength <= sourceLength) {
        // The mean of what the target pixel's area covers.
        const double begin = target * scale;
        const double end = (target + 1) * scale;
        // Five source pixels shrunk to two give a scale of 2.5. Target 0 covers 0 to 2.5, so
        // sources 0, 1 and 2 overlap by 1, 1 and 0.5 and weigh 0.4, 0.4 and 0.2; target 1 covers
        // the rest and shares source 2.
        for (int s = static_cast<int>(begin); s < end; ++s) {
            const double overlap = std::min(end, s + 1.0) - std::max(begin, double(s));
            if (overlap > 0) {
                // The overlaps of one target pixel add up to the scale, so dividing by it makes
                // the weights sum to one and keeps the brightness.
                weights.push_back({s, overlap / scale});
            }
        }
    } else {
        // Between the two source centres around the target pixel's centre, edges held.
        const double centre = std::clamp((target + 0.5) * scale - 0.5, 0.0, sourceLength - 1.0);
        // Two source pixels enlarged to four give a scale of 0.5. Target 0 has its centre at
        // -0.25, held at 0, and takes source 0 alone; target 1 has it at 0.25 and mixes 0.75 of
        // source 0 with 0.25 of source 1.
        const int near = static_cast<int>(std::floor(centre));
        weights.push_back({near, 1 - (centre - near)});
        // On the last source pixel the second weight is 0, but reference() still reads that pixel,
        // so its index has to be held inside the picture.
        weights.push_back({std::min(near + 1, sourceLength - 1), centre - near});
    }
    return weights;
}

// Sums over both sides at once and rounds only at the end, so no error builds up between a pass
// across and a pass down. The weights across are the same for every row and are worked out once.
std::vector<std::uint32_t> reference(const TestPicture& picture, int width, int height) {
    std::vector<std::vector<Weight>> across;
    for (int x = 0; x < width; ++x) {
        across.push_back(referenceWeights(x, picture.width, width));
    }
    std::vector<std::uint32_t> out;
    for (int y = 0; y < height; ++y) {
        const std::vector<Weight> down = referenceWeights(y, picture.height, height);
        for (int x = 0; x < width; ++x) {
            double channels[3] = {0, 0, 0};
            for (const Weight& row : down) {
                for (const Weight& column : across[static_cast<std::size_t>(x)]) {
                    const std::uint32_t p = picture.at(column.source, row.source);
                    for (int c = 0; c < 3; ++c) {
                        // Channel 0 is red, shifted by 16, then green by 8 and blue by 0. The
                        // product of the two weights is the share of this source pixel in the
                        // target pixel.
                        channels[c] += row.weight * column.weight * ((p >> (16 - 8 * c)) & 0xFF);
                    }
                }
            }
            std::uint32_t pixel = 0;
            for (int c = 0; c < 3; ++c) {
                const auto level = static_cast<std::uint32_t>(std::lround(channels[c]));
                pixel |= std::min(level, 255u) << (16 - 8 * c);
            }
            out.push_back(pixel);
        }
    }
    return out;
}

// ---- helpers ------------------------------------------------------------------------------

std::vector<std::uint32_t> resampled(PictureResampler& resampler, const TestPicture& picture,
                                     const PixelBox& region) {
    // The output is exactly as large as the region, with the region's own width as its row length,
    // so callers index it from the region's corner. The resampler must already be prepared for
    // this picture and target.
    std::vector<std::uint32_t> out(static_cast<std::size_t>(region.width()) *
                                   static_cast<std::size_t>(region.height()));
    resampler.resample(picture.source(), region, out.data());
    return out;
}

std::vector<std::uint32_t> resampledWhole(
    const TestPicture& picture, int width, int height,
    PictureResampler::Arithmetic arithmetic = PictureResampler::Arithmetic::Vector) {
    // A new resampler for each call, so the result cannot depend on sizes prepared earlier.
    PictureResampler resampler(arithmetic);
    resampler.prepare(picture.width, picture.height, width, height);
    return resampled(resampler, picture, {0, 0, width, height});
}

// Looks at bits 0 to 23 only; a difference in the spare top byte goes unnoticed here.
int largestChannelDifference(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        // The channels become int before the subtraction, since unsigned values would wrap: 16
        // less 32 has to give -16 for abs to make it 16.
        largest = std::max(largest, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    }
    return largest;
}

// ---- cases --------------------------------------------------------------------------------

struct SizeCase {
    const char* name;
    int sourceWidth;
    int sourceHeight;
    int targetWidth;
    int targetHeight;
};

// Covers shrinking, enlarging, one of each at once, a plain copy, and sides of a single pixel in
// the source or the target, where there is no neighbour to mix with. Each name becomes part of a
// test's name.
const SizeCase kSizes[] = {
    {"StartUpLayout", 722, 673, 501, 510},
    {"LargeLayout", 722, 673, 720, 671},
    {"LargeLayoutAt144Dpi", 722, 673, 1081, 1008},
    {"OnePixelToMany", 1, 1, 9, 7},
    {"OneColumnToMany", 1, 13, 11, 29},
    {"ManyToOnePixel", 722, 5, 1, 1},
    {"ManyToOneRow", 17, 673, 5, 1},
    {"ShrinkOneWayEnlargeTheOther", 31, 7, 10, 22},
    {"SameSize", 13, 9, 13, 9},
};

class ResampleSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ResampleSizeTest, EveryChannelIsWithinTwoLevelsOfTheReference) {
    const SizeCase& c = GetParam();
    for (const bool indexed : {false, true}) {
        SCOPED_TRACE(indexed ? "indexed" : "32-bit");
        const TestPicture picture = noise(c.sourceWidth, c.sourceHeight, indexed, 7);
        const std::vector<std::uint32_t> want = reference(picture, c.targetWidth, c.targetHeight);
        const std::vector<std::uint32_t> got =
            resampledWhole(picture, c.targetWidth, c.targetHeight);
        // Stops the test on a mismatch, because the loop below indexes both vectors by the size of
        // the first.
        ASSERT_EQ(got.size(), want.size());
        int largest = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            largest = std::max(largest, largestChannelDifference(got[i], want[i]));
        }
        // Only the worst channel is checked, after the loop, so a bad size gives one failure and
        // not one for each pixel.
        EXPECT_LE(largest, 2);
    }
}

TEST_P(ResampleSizeTest, AFlatPictureStaysFlat) {
    const SizeCase& c = GetParam();
    // Both ends of the range, where a level lost or gained by weights that do not sum to the whole
    // would show, an uneven light colour, and one with channels at 1, 254 and 128. No tolerance is
    // given here.
    for (const std::uint32_t colour : {0x000000u, 0xFFFFFFu, 0xF4ECDCu, 0x01FE80u}) {
        const std::vector<std::uint32_t> got = resampledWhole(
            flat(c.sourceWidth, c.sourceHeight, colour), c.targetWidth, c.targetHeight);
        // The whole 32-bit value is compared, so the top byte must come out as zero too.
        // std::ssize is signed, as the result of std::count is.
        EXPECT_EQ(std::count(got.begin(), got.end(), colour), std::ssize(got))
            << std::hex << colour;
    }
}

TEST_P(ResampleSizeTest, ARegionIsWorkedOutAsInTheWholeTarget) {
    const SizeCase& c = GetParam();
    const TestPicture picture = noise(c.sourceWidth, c.sourceHeight, true, 11);
    const std::vector<std::uint32_t> whole = resampledWhole(picture, c.targetWidth, c.targetHeight);
    PictureResampler resampler;
    resampler.prepare(c.sourceWidth, c.sourceHeight, c.targetWidth, c.targetHeight);
    // The whole target, an inner part and the last pixel alone. The added 1 keeps the inner part
    // from being empty on a side of one pixel; for a target of 501 by 510 it runs from 167 to 335
    // across and from 127 to 256 down, right and bottom excluded. One prepare() serves all three.
    const PixelBox regions[] = {
        {0, 0, c.targetWidth, c.targetHeight},
        {c.targetWidth / 3, c.targetHeight / 4, c.targetWidth * 2 / 3 + 1, c.targetHeight / 2 + 1},
        {c.targetWidth - 1, c.targetHeight - 1, c.targetWidth, c.targetHeight},
    };
    for (const PixelBox& region : regions) {
        const std::vector<std::uint32_t> part = resampled(resampler, picture, region);
        for (int y = region.top; y < region.bottom; ++y) {
            for (int x = region.left; x < region.right; ++x) {
                // The part is indexed from the region's corner with the region's width, the whole
                // picture from its own origin with the target's width.
                ASSERT_EQ(part[static_cast<std::size_t>((y - region.top) * region.width() +
                                                        (x - region.left))],
                          whole[static_cast<std::size_t>(y * c.targetWidth + x)])
                    << x << "," << y;
            }
        }
    }
}

TEST_P(ResampleSizeTest, AChangedSourceBoxChangesOnlyTheTargetsShowingIt) {
    const SizeCase& c = GetParam();
    const TestPicture before = noise(c.sourceWidth, c.sourceHeight, false, 3);
    TestPicture after = before;
    const PixelBox box{c.sourceWidth / 3, c.sourceHeight / 2, c.sourceWidth / 3 + 1,
                       c.sourceHeight / 2 + 1};
    // Flipping all colour bits turns a level v into 255 - v, which is never equal to v, so all
    // three channels of this pixel change.
    after.pixels[static_cast<std::size_t>(box.top * c.sourceWidth + box.left)] ^= 0xFFFFFFu;

    PictureResampler resampler;
    resampler.prepare(c.sourceWidth, c.sourceHeight, c.targetWidth, c.targetHeight);
    const PixelBox showing = resampler.targetsShowing(box);
    // Without this, an empty box would claim that the change shows nowhere.
    EXPECT_FALSE(showing.empty());
    const std::vector<std::uint32_t> was = resampledWhole(before, c.targetWidth, c.targetHeight);
    const std::vector<std::uint32_t> is = resampledWhole(after, c.targetWidth, c.targetHeight);
    for (int y = 0; y < c.targetHeight; ++y) {
        for (int x = 0; x < c.targetWidth; ++x) {
            const auto i = static_cast<std::size_t>(y * c.targetWidth + x);
            const bool inside =
                x >= showing.left && x < showing.right && y >= showing.top && y < showing.bottom;
            // Only pixels outside the box are held to stay the same. One inside may come out
            // unchanged, so the box may be somewhat too large; the limits below say by how much.
            if (!inside) {
                ASSERT_EQ(was[i], is[i]) << x << "," << y;
            }
        }
    }
    // No wider than the pixels the one source pixel reaches.
    const double across = static_cast<double>(c.targetWidth) / c.sourceWidth;
    const double down = static_cast<double>(c.targetHeight) / c.sourceHeight;
    EXPECT_LE(showing.width(), std::ceil(across) + 2);
    // Seven rows enlarged to 22 have a ratio of 3.14, which allows 4 + 2 = 6 rows. By the
    // reference's weights, source row 3 shows in target rows 8 to 13, so that case uses the whole
    // allowance.
    EXPECT_LE(showing.height(), std::ceil(down) + 2);
}

TEST_P(ResampleSizeTest, FlatStretchesAndTheirEdgesAreWithinTwoLevelsOfTheReference) {
    const SizeCase& c = GetParam();
    const TestPicture indexed = blocks(c.sourceWidth, c.sourceHeight, 5);
    // The same colours go in once through the palette and once as 32-bit pixels, so both kinds of
    // source are held to the same reference.
    for (const TestPicture& picture : {indexed, unindexed(indexed)}) {
        SCOPED_TRACE(picture.palette.empty() ? "32-bit" : "indexed");
        const std::vector<std::uint32_t> want = reference(picture, c.targetWidth, c.targetHeight);
        const std::vector<std::uint32_t> got =
            resampledWhole(picture, c.targetWidth, c.targetHeight);
        ASSERT_EQ(got.size(), want.size());
        int largest = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            largest = std::max(largest, largestChannelDifference(got[i], want[i]));
        }
        EXPECT_LE(largest, 2);

        // A region of it comes out as in the whole target, wherever its edges cut the stretches.
        PictureResampler resampler;
        resampler.prepare(c.sourceWidth, c.sourceHeight, c.targetWidth, c.targetHeight);
        // For a target of 501 by 510 this is 100 to 401 across and 72 to 438 down, edges that need
        // not meet those of the painted blocks. The added 1 keeps it from being empty on a side of
        // one pixel.
        const PixelBox region{c.targetWidth / 5, c.targetHeight / 7, c.targetWidth * 4 / 5 + 1,
                              c.targetHeight * 6 / 7 + 1};
        const std::vector<std::uint32_t> part = resampled(resampler, picture, region);
        for (int y = region.top; y < region.bottom; ++y) {
            for (int x = region.left; x < region.right; ++x) {
                ASSERT_EQ(part[static_cast<std::size_t>((y - region.top) * region.width() +
                                                        (x - region.left))],
                          got[static_cast<std::size_t>(y * c.targetWidth + x)])
                    << x << "," << y;
            }
        }
    }
}

// GoogleTest needs these names to be unique and not empty, so a new entry in kSizes needs a name
// of its own.
INSTANTIATE_TEST_SUITE_P(Sizes, ResampleSizeTest, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- any count of taps ---------------------------------------------------------------------

// A side of each length shrunk or enlarged to the other: from one tap (a copy, or enlarging)
// to twelve, at whole and uneven ratios.
struct SideCase {
    int source;
    int target;
};

// Except for the second entry, which enlarges, each side ends at 23 pixels. Multiples of 23 give
// whole ratios, such as 230 for 10; the others, such as 127 for about 5.5, make target pixels
// share source pixels at their edges.
const SideCase kSides[] = {
    {23, 23},  {17, 40},  {46, 23},  {35, 23},  {69, 23},  {80, 23},
    {92, 23},  {101, 23}, {115, 23}, {127, 23}, {138, 23}, {160, 23},
    {184, 23}, {207, 23}, {230, 23}, {251, 23}, {253, 23},
};

// Every pairing of two sides of kSides, across and down, and the counts of taps they give.
std::vector<SizeCase> tapCountSizes() {
    std::vector<SizeCase> sizes;
    for (std::size_t i = 0; i < std::size(kSides); ++i) {
        const SideCase across = kSides[i];
        // Steps through the list by five, so the 17 entries each come up once across and once
        // down: entry 0 meets entry 3, and entry 1 meets entry 8. This works because 5 and 17
        // share no factor; with a length that is a multiple of 5, some sides would never be used
        // down.
        const SideCase down = kSides[(i * 5 + 3) % std::size(kSides)];
        // The name stays empty because these sizes are only looped over and never name a test.
        sizes.push_back({"", across.source, down.source, across.target, down.target});
    }
    return sizes;
}

TEST(PictureResamplerTest, TheSidesGiveEveryCountOfTapsFromOneToTwelve) {
    // So that the cases below meet each count the passes may meet, across and down.
    std::vector<bool> across(13, false);
    // Thirteen places, so that a count of taps is its own index; place 0 is not checked.
    std::vector<bool> down(13, false);
    for (const SizeCase& c : tapCountSizes()) {
        ResampleAxis axis;
        axis.prepare(c.sourceWidth, c.targetWidth);
        // Only the first target pixel's count is looked at. A count above 12 is entered as 12,
        // which keeps the index inside the vector.
        across[static_cast<std::size_t>(std::min(axis.taps(0).count, 12))] = true;
        axis.prepare(c.sourceHeight, c.targetHeight);
        down[static_cast<std::size_t>(std::min(axis.taps(0).count, 12))] = true;
    }
    // Uses EXPECT, so one run lists all the missing counts after a change to kSides.
    for (int taps = 1; taps <= 12; ++taps) {
        EXPECT_TRUE(across[static_cast<std::size_t>(taps)]) << taps << " taps across";
        EXPECT_TRUE(down[static_cast<std::size_t>(taps)]) << taps << " taps down";
    }
}

TEST(PictureResamplerTest, VectorAndPlainArithmeticGiveTheSamePixelsAtAnyCountOfTaps) {
    // One resampler prepared for each size in turn, its weights worked out again each time,
    // beside a fresh one for each.
    PictureResampler reused;
    for (const SizeCase& c : tapCountSizes()) {
        for (const bool indexed : {false, true}) {
            SCOPED_TRACE(std::to_string(c.sourceWidth) + "x" + std::to_string(c.sourceHeight) +
                         " to " + std::to_string(c.targetWidth) + "x" +
                         std::to_string(c.targetHeight) + (indexed ? ", indexed" : ", 32-bit"));
            // Noise, and blocks for flat stretches.
            const TestPicture flatOnes = blocks(c.sourceWidth, c.sourceHeight, 17);
            for (const TestPicture& picture : {noise(c.sourceWidth, c.sourceHeight, indexed, 13),
                                               indexed ? flatOnes : unindexed(flatOnes)}) {
                // Prepared again even for the second picture of the same size, so repeating a size
                // is tried as well as changing it.
                reused.prepare(c.sourceWidth, c.sourceHeight, c.targetWidth, c.targetHeight);
                const std::vector<std::uint32_t> vector =
                    resampled(reused, picture, {0, 0, c.targetWidth, c.targetHeight});
                const std::vector<std::uint32_t> plain = resampledWhole(
                    picture, c.targetWidth, c.targetHeight, PictureResampler::Arithmetic::Plain);
                // Must match to the bit. As the plain result comes from a new resampler, anything
                // the reused one kept from an earlier size would also show here.
                ASSERT_EQ(vector, plain);
                const std::vector<std::uint32_t> want =
                    reference(picture, c.targetWidth, c.targetHeight);
                int largest = 0;
                for (std::size_t i = 0; i < plain.size(); ++i) {
                    largest = std::max(largest, largestChannelDifference(plain[i], want[i]));
                }
                // Checking the plain result is enough, since the vector one was just found equal
                // to it.
                EXPECT_LE(largest, 2);
            }
        }
    }
}

TEST(PictureResamplerTest, TheSpareByteOfA32BitPixelIsLeftOut) {
    // A 32-bit picture whose pixels carry something in their top byte comes out as the same
    // picture without it, in either arithmetic and in flat stretches too.
    const SizeCase sizes[] = {{"", 40, 37, 13, 11}, {"", 13, 11, 40, 37}, {"", 97, 23, 17, 23}};
    for (const SizeCase& c : sizes) {
        for (const TestPicture& clean : {noise(c.sourceWidth, c.sourceHeight, false, 23),
                                         unindexed(blocks(c.sourceWidth, c.sourceHeight, 29))}) {
            TestPicture marked = clean;
            std::mt19937 random(31);
            for (std::uint32_t& pixel : marked.pixels) {
                // The clean pixels have zero in the top byte, so this sets it without touching the
                // colour.
                pixel |= (random() & 0xFFu) << 24;
            }
            for (const auto arithmetic :
                 {PictureResampler::Arithmetic::Vector, PictureResampler::Arithmetic::Plain}) {
                // Compares whole 32-bit values within one arithmetic, so a spare byte that leaked
                // into a colour or into the output's own top byte would fail.
                EXPECT_EQ(resampledWhole(marked, c.targetWidth, c.targetHeight, arithmetic),
                          resampledWhole(clean, c.targetWidth, c.targetHeight, arithmetic))
                    << c.sourceWidth << "x" << c.sourceHeight << " to " << c.targetWidth << "x"
                    << c.targetHeight;
            }
        }
    }
}

TEST(PictureResamplerTest, AOnePixelLineKeepsAtLeastHalfItsContrastWhereverItLies) {
    // A dark line on a light ground, across and down, at every place. Enlarged, the line keeps
    // half its contrast at least; shrunk, the target pixels share it by the area they cover, so
    // the strongest keeps at least half of the line's share of one target pixel, less a level
    // of rounding (nearest-pixel stretching drops it altogether at some places).
    constexpr std::uint32_t kGround = 0xF4ECDC;
    constexpr std::uint32_t kLine = 0x231F1A;
    const int contrast = largestChannelDifference(kGround, kLine);
    for (const int source : {30, 31}) {
        for (const int target : {10, 12, 15, 20, 21, 45, 47, 60, 90, 93}) {
            // Enlarged, target centres lie at most one source pixel apart, so one is within half a
            // pixel of the line and takes at least half of it. Shrunk, the line fills target /
            // source of one target pixel, and at worst is split evenly between two.
            const double share = std::min(1.0, static_cast<double>(target) / source);
            for (int at = 0; at < source; ++at) {
                for (const bool across : {true, false}) {
                    // The other side is three pixels in both source and target, so only the side
                    // under test is resized.
                    TestPicture picture = flat(across ? source : 3, across ? 3 : source, kGround);
                    for (int i = 0; i < 3; ++i) {
                        // Across, the line is column at in each of the three rows; down, it is row
                        // at, filled over its three columns.
                        picture.pixels[static_cast<std::size_t>(across ? i * source + at
                                                                       : at * 3 + i)] = kLine;
                    }
                    const std::vector<std::uint32_t> got =
                        resampledWhole(picture, across ? target : 3, across ? 3 : target);
                    int strongest = 0;
                    for (const std::uint32_t pixel : got) {
                        strongest = std::max(strongest, largestChannelDifference(pixel, kGround));
                    }
                    // The contrast is 209, from red 244 against 35. From 30 to 10 the share is
                    // 1/3, so the strongest pixel must differ by at least 209 / 6 - 1, about 33.8;
                    // when enlarging, by 103.5.
                    EXPECT_GE(strongest, contrast * share / 2 - 1)
                        << source << " to " << target << ", line at " << at
                        << (across ? " across" : " down");
                }
            }
        }
    }
}

TEST(PictureResamplerTest, RefusesAPictureOfAnotherSize) {
    PictureResampler resampler;
    resampler.prepare(4, 4, 8, 8);
    const TestPicture picture = flat(5, 4, 0);
    // Room for the whole 8 by 8 target, the region asked for below.
    std::vector<std::uint32_t> out(64);
    EXPECT_THROW(resampler.resample(picture.source(), {0, 0, 8, 8}, out.data()),
                 std::invalid_argument);
    // A single side of zero is enough to be refused, even on a resampler that already holds a good
    // size.
    EXPECT_THROW(resampler.prepare(0, 4, 8, 8), std::invalid_argument);
    // A new resampler must refuse all zeros too, and not take them for a size it already has.
    EXPECT_THROW(PictureResampler().prepare(0, 0, 0, 0), std::invalid_argument);
}

}  // namespace
}  // namespace honokaze
