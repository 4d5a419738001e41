/*
 * Builds bitmap files in memory and checks how BmpInspector judges them. Accepted files must give
 * the exact layout, refused ones the exact fault, and valid files cut at each possible length must
 * be refused with the fault that fits the place of the cut. These three groups are tables of cases
 * run by parameterised tests through checkExact(), which makes overreads visible to the
 * sanitizers. The plain tests at the end cover inspect(), which throws instead of returning a
 * fault, the paintsEveryPixel flag and the wording of the faults.
 */
#include "core/data/BmpInspector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "core/data/AppError.h"
#include "tests/support/BmpBuilder.h"

namespace honokaze {
namespace {

using testsupport::BmpBuilder;
using testsupport::put16;
using testsupport::put32;
using testsupport::rle;
using testsupport::rle4;
using testsupport::rle8;

// Checks bytes held in a heap block of exactly their length, so that the sanitizers see any
// read past the end.
std::variant<BmpInfo, BmpFault> checkExact(const std::string& bytes, std::size_t length) {
    // For length 0 one byte is allocated but left unset; the view below is still empty, so the
    // inspector must not look at it.
    const std::unique_ptr<char[]> exact(new char[length == 0 ? 1 : length]);
    if (length > 0) {
        // length must not exceed the size of bytes, since nothing checks it here.
        std::memcpy(exact.get(), bytes.data(), length);
    }
    return BmpInspector::check(std::string_view(exact.get(), length));
}

std::variant<BmpInfo, BmpFault> checkExact(const std::string& bytes) {
    return checkExact(bytes, bytes.size());
}

// ---- accepted files -------------------------------------------------------------------------

struct ValidCase {
    const char* name;
    // A function and not the bytes, so that a file is built when its test runs and not when the
    // table is set up.
    std::function<std::string()> make;
    BmpInfo expected;
};

// Builds the expected layout. The height is given without its sign, which goes into topDown, and
// run-length files have a stride of 0. The masks can be left out for files that have none.
// paintsEveryPixel is not set here, nor compared by the test that uses this; it has a test of its
// own below.
BmpInfo infoOf(std::int32_t w, std::int32_t h, bool topDown, std::uint16_t bits,
               BmpCompression compression, std::uint32_t headerSize, std::size_t paletteOffset,
               std::uint32_t entries, std::uint32_t entryBytes, std::size_t pixelOffset,
               std::size_t pixelBytes, std::size_t stride, std::uint32_t r = 0, std::uint32_t g = 0,
               std::uint32_t b = 0) {
    BmpInfo info;
    info.width = w;
    info.height = h;
    info.topDown = topDown;
    info.bitCount = bits;
    info.compression = compression;
    info.headerSize = headerSize;
    info.paletteOffset = paletteOffset;
    info.paletteEntries = entries;
    info.paletteEntryBytes = entryBytes;
    info.pixelOffset = pixelOffset;
    info.pixelBytes = pixelBytes;
    info.stride = stride;
    info.redMask = r;
    info.greenMask = g;
    info.blueMask = b;
    return info;
}

// Makes GoogleTest show the name of a case instead of a dump of its bytes.
void PrintTo(const ValidCase& c, std::ostream* os) {
    *os << c.name;
}

class AcceptedBmpTest : public ::testing::TestWithParam<ValidCase> {};

TEST_P(AcceptedBmpTest, GivesTheLayoutOfTheFile) {
    const auto result = checkExact(GetParam().make());
    // The message is evaluated only when the assertion fails, that is when the result does hold a
    // BmpFault, so std::get cannot throw on an accepted file.
    ASSERT_TRUE(std::holds_alternative<BmpInfo>(result))
        << "fault " << static_cast<int>(std::get<BmpFault>(result));
    const BmpInfo& got = std::get<BmpInfo>(result);
    const BmpInfo& want = GetParam().expected;
    // Compared field by field, so that a failure names the field that differs.
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
    EXPECT_EQ(got.topDown, want.topDown);
    EXPECT_EQ(got.bitCount, want.bitCount);
    EXPECT_EQ(got.compression, want.compression);
    EXPECT_EQ(got.headerSize, want.headerSize);
    EXPECT_EQ(got.paletteOffset, want.paletteOffset);
    EXPECT_EQ(got.paletteEntries, want.paletteEntries);
    EXPECT_EQ(got.paletteEntryBytes, want.paletteEntryBytes);
    EXPECT_EQ(got.pixelOffset, want.pixelOffset);
    EXPECT_EQ(got.pixelBytes, want.pixelBytes);
    EXPECT_EQ(got.stride, want.stride);
    EXPECT_EQ(got.redMask, want.redMask);
    EXPECT_EQ(got.greenMask, want.greenMask);
    EXPECT_EQ(got.blueMask, want.blueMask);
}

constexpr auto kRgb = BmpCompression::Rgb;
constexpr auto kRle8 = BmpCompression::Rle8;
constexpr auto kRle4 = BmpCompression::Rle4;
constexpr auto kFields = BmpCompression::Bitfields;

// The numbers in infoOf() follow from the file. 14 + 40 header bytes put the table at 54, 256
// entries of 4 bytes end at 1078, and rows are padded to a multiple of 4 bytes. An unchanged
// BmpBuilder gives 4 by 2 pixels of 8 bits, rle8() the same size unless told otherwise, and rle4()
// 5 by 3 pixels. A change to those defaults shifts most of the expected values here.
INSTANTIATE_TEST_SUITE_P(
    Variants, AcceptedBmpTest,
    ::testing::Values(
        ValidCase{"OneBit",
                  [] {
                      // Three pixels of one bit fit a byte, padded to a stride of 4, so two rows
                      // take 8 bytes. The two colours fill bytes 54 to 61.
                      BmpBuilder b;
                      b.width = 3;
                      b.bitCount = 1;
                      return b.build();
                  },
                  infoOf(3, 2, false, 1, kRgb, 40, 54, 2, 4, 62, 8, 4)},
        ValidCase{"FourBitShortTable",
                  [] {
                      BmpBuilder b;
                      b.width = 5;
                      b.height = 3;
                      b.bitCount = 4;
                      // Fewer entries than the 16 that the depth allows: the table ends at 54 + 3
                      // * 4 = 66. Five 4-bit pixels take 3 bytes, padded to 4.
                      b.colorsUsed = 3;
                      return b.build();
                  },
                  infoOf(5, 3, false, 4, kRgb, 40, 54, 3, 4, 66, 12, 4)},
        ValidCase{"EightBitFullTable", [] { return BmpBuilder{}.build(); },
                  infoOf(4, 2, false, 8, kRgb, 40, 54, 256, 4, 1078, 8, 4)},
        ValidCase{"EightBitGapBeforePixelsAndWrongFileSize",
                  [] {
                      BmpBuilder b;
                      b.colorsUsed = 2;
                      // Unused bytes between table and pixels are allowed: 54 + 2 * 4 + 10 = 72.
                      // The pixel offset of the file decides, not the end of the table.
                      b.gap = 10;
                      std::string bytes = b.build();
                      // Clears the file size stated in the file header; the layout must come out
                      // the same, because the real length counts.
                      put32(bytes, 2, 0);
                      return bytes;
                  },
                  infoOf(4, 2, false, 8, kRgb, 40, 54, 2, 4, 72, 8, 4)},
        ValidCase{"SixteenBitDefaultMasks",
                  [] {
                      BmpBuilder b;
                      b.width = 3;
                      // No masks are stored with this file, yet the layout must report the default
                      // ones of five bits per colour. A row of 6 bytes is padded to 8.
                      b.bitCount = 16;
                      return b.build();
                  },
                  infoOf(3, 2, false, 16, kRgb, 40, 54, 0, 4, 54, 16, 8, 0x7C00, 0x3E0, 0x1F)},
        ValidCase{"SixteenBitFields565",
                  [] {
                      BmpBuilder b;
                      b.width = 3;
                      b.bitCount = 16;
                      // Bit fields. With a 40-byte header the three masks follow it and take 12
                      // bytes, which moves the table's place and the pixels from 54 to 66.
                      b.compression = 3;
                      b.masks[0] = 0xF800;
                      b.masks[1] = 0x07E0;
                      b.masks[2] = 0x001F;
                      return b.build();
                  },
                  infoOf(3, 2, false, 16, kFields, 40, 66, 0, 4, 66, 16, 8, 0xF800, 0x7E0, 0x1F)},
        ValidCase{"TwentyFourBitTopDown",
                  [] {
                      BmpBuilder b;
                      b.width = 3;
                      // The sign only tells the row order: the layout reports 2 rows and topDown.
                      b.height = -2;
                      b.bitCount = 24;
                      return b.build();
                  },
                  infoOf(3, 2, true, 24, kRgb, 40, 54, 0, 4, 54, 24, 12)},
        ValidCase{"TwentyFourBitWithOptionalTable",
                  [] {
                      BmpBuilder b;
                      b.bitCount = 24;
                      // A true-colour file may carry a table that its pixels do not use. It is
                      // reported, and the pixels start after it at 62.
                      b.colorsUsed = 2;
                      return b.build();
                  },
                  infoOf(4, 2, false, 24, kRgb, 40, 54, 2, 4, 62, 24, 12)},
        ValidCase{"ThirtyTwoBit",
                  [] {
                      BmpBuilder b;
                      b.width = 2;
                      b.bitCount = 32;
                      return b.build();
                  },
                  infoOf(2, 2, false, 32, kRgb, 40, 54, 0, 4, 54, 16, 8, 0xFF0000, 0xFF00, 0xFF)},
        ValidCase{"ThirtyTwoBitFieldsV5",
                  [] {
                      BmpBuilder b;
                      // This header has room for the masks, so nothing follows it and the pixels
                      // start at 14 + 124 = 138.
                      b.headerSize = 124;
                      b.width = 2;
                      b.bitCount = 32;
                      b.compression = 3;
                      // Red and blue change places against the default masks of 32-bit files, so
                      // reporting the defaults would fail the test.
                      b.masks[0] = 0xFF;
                      b.masks[1] = 0xFF00;
                      b.masks[2] = 0xFF0000;
                      return b.build();
                  },
                  infoOf(2, 2, false, 32, kFields, 124, 138, 0, 4, 138, 16, 8, 0xFF, 0xFF00,
                         0xFF0000)},
        ValidCase{"TwentyFourBitV4",
                  [] {
                      BmpBuilder b;
                      // The longer header alone moves the pixels, to 14 + 108 = 122.
                      b.headerSize = 108;
                      b.bitCount = 24;
                      return b.build();
                  },
                  infoOf(4, 2, false, 24, kRgb, 108, 122, 0, 4, 122, 24, 12)},
        ValidCase{"CoreHeaderEightBit",
                  [] {
                      BmpBuilder b;
                      // The short header ends at 14 + 12 = 26, and its table has entries of 3
                      // bytes: 26 + 256 * 3 = 794.
                      b.headerSize = 12;
                      b.width = 2;
                      return b.build();
                  },
                  infoOf(2, 2, false, 8, kRgb, 12, 26, 256, 3, 794, 8, 4)},
        ValidCase{"CoreHeaderTwentyFourBit",
                  [] {
                      BmpBuilder b;
                      b.headerSize = 12;
                      b.bitCount = 24;
                      return b.build();
                  },
                  infoOf(4, 2, false, 24, kRgb, 12, 26, 0, 3, 26, 24, 12)},
        // Runs, end of line, end of bitmap; the bytes after it are not part of the stream.
        ValidCase{"Rle8WithBytesAfterTheEnd",
                  [] {
                      // The end-of-bitmap pair closes the stream after 10 bytes, so pixelBytes is
                      // 10 although 13 are there. The rows here are 2 + 2 and 4 pixels.
                      BmpBuilder b = rle8(rle({2, 1, 2, 2, 0, 0, 4, 0, 0, 1, 9, 9, 9}));
                      b.colorsUsed = 3;
                      return b.build();
                  },
                  infoOf(4, 2, false, 8, kRle8, 40, 54, 3, 4, 66, 10, 0)},
        // Literal run of 3 with its pad byte, delta, end of line on the last row, then the end.
        ValidCase{"Rle8LiteralDeltaAndSizeImage",
                  [] {
                      // The literal run paints columns 0 to 2 and the delta goes straight up by
                      // one row, so the single run lands in column 3. Its index 7 has no entry in
                      // the table of three and is still accepted: indices are not held against the
                      // table.
                      BmpBuilder b = rle8(rle({0, 3, 1, 2, 1, 0, 0, 2, 0, 1, 1, 7, 0, 0, 0, 1}));
                      b.colorsUsed = 3;
                      // Exactly the length of the stream: 6 bytes for the literal with its pad, 4
                      // for the delta and three pairs.
                      b.sizeImage = 16;
                      return b.build();
                  },
                  infoOf(4, 2, false, 8, kRle8, 40, 54, 3, 4, 66, 16, 0)},
        ValidCase{"Rle4RunsLiteralsAndDelta",
                  [] {
                      // Each byte of a literal holds two pixels, so three of them take 2 bytes and
                      // need no pad. The run of 2 completes that row, and the delta moves to
                      // column 4 of the last one, where one pixel is left. The stream is 20 bytes
                      // long.
                      return rle4(rle({5, 0x12, 0, 0, 0, 3, 0x12, 0x30, 2, 0x44, 0, 0, 0, 2, 4,
                                       0, 1, 0x11, 0, 1}))
                          .build();
                  },
                  infoOf(5, 3, false, 4, kRle4, 40, 54, 16, 4, 118, 20, 0)},
        // Runs and literals that reach into the rows' padding, as writers encode it: 6 pixels
        // of 8 bits a row are stored in 8 bytes, 5 of 4 bits in 4.
        ValidCase{"Rle8RunsIntoThePadding",
                  [] {
                      // The first row is a run of 8. The second is a literal of 7 with its pad
                      // byte and a run of 1, so both end at column 8, the last place that the
                      // padding allows.
                      return rle8(rle({8, 1, 0, 0, 0, 7, 1, 2, 3, 4, 5, 6, 7, 0, 1, 9, 0, 1}), 6)
                          .build();
                  },
                  infoOf(6, 2, false, 8, kRle8, 40, 54, 256, 4, 1078, 18, 0)},
        ValidCase{"Rle8DeltaToTheEndOfThePadding",
                  [] { return rle8(rle({6, 1, 0, 2, 2, 1, 0, 1}), 6).build(); },
                  infoOf(6, 2, false, 8, kRle8, 40, 54, 256, 4, 1078, 8, 0)},
        ValidCase{"Rle4RunAndLiteralIntoThePadding",
                  [] { return rle4(rle({8, 0x12, 0, 0, 0, 7, 0x12, 0x34, 0x56, 0x70, 0, 1})).build(); },
                  infoOf(5, 3, false, 4, kRle4, 40, 54, 16, 4, 118, 12, 0)},
        // Bit fields with an alpha mask and the colour space filled in, in a V5 header and
        // after a 40-byte one.
        ValidCase{"ThirtyTwoBitFieldsWithAlphaV5",
                  [] {
                      BmpBuilder b;
                      b.headerSize = 124;
                      b.width = 2;
                      b.bitCount = 32;
                      b.compression = 3;
                      b.masks[0] = 0xFF0000;
                      b.masks[1] = 0xFF00;
                      b.masks[2] = 0xFF;
                      // The layout has no field compared for alpha; the point is that this mask
                      // does not get the file refused.
                      b.alphaMask = 0xFF000000;
                      b.colourSpace = 0x73524742;
                      return b.build();
                  },
                  infoOf(2, 2, false, 32, kFields, 124, 138, 0, 4, 138, 16, 8, 0xFF0000, 0xFF00,
                         0xFF)},
        ValidCase{"ThirtyTwoBitFourMasksAfterTheHeader",
                  [] {
                      BmpBuilder b;
                      b.width = 2;
                      b.bitCount = 32;
                      b.compression = 3;
                      b.masks[0] = 0xFF0000;
                      b.masks[1] = 0xFF00;
                      b.masks[2] = 0xFF;
                      // The fourth mask takes bytes 66 to 69, so the pixels start at 70. The
                      // expected table offset stays at 66, right after three masks, which does no
                      // harm as the table is empty.
                      b.alphaMask = 0xFF000000;
                      return b.build();
                  },
                  infoOf(2, 2, false, 32, kFields, 40, 66, 0, 4, 70, 16, 8, 0xFF0000, 0xFF00,
                         0xFF)},
        // As a paint program saves 256 colours: the table's size and the pixels' size given.
        ValidCase{"EightBitSizesGiven",
                  [] {
                      BmpBuilder b;
                      // Stating the full 256 must give the same layout as leaving the count at
                      // zero, as EightBitFullTable does.
                      b.colorsUsed = 256;
                      b.sizeImage = 8;
                      return b.build();
                  },
                  infoOf(4, 2, false, 8, kRgb, 40, 54, 256, 4, 1078, 8, 4)},
        // Uncompressed rows need no stated size: a wrong one is not read.
        ValidCase{"TwentyFourBitWrongSizeImage",
                  [] {
                      BmpBuilder b;
                      b.bitCount = 24;
                      b.sizeImage = 99999;
                      return b.build();
                  },
                  infoOf(4, 2, false, 24, kRgb, 40, 54, 0, 4, 54, 24, 12)},
        // A 24-bit picture whose header counts its colours: the table it speaks of is not
        // there, and nothing needs it.
        ValidCase{"TwentyFourBitCountingItsColours",
                  [] {
                      BmpBuilder b;
                      b.bitCount = 24;
                      // Far more colours than the file has bytes for. The builder writes no
                      // entries, and the layout must report none instead of refusing the file.
                      b.colorsUsed = 1u << 24;
                      b.tableEntries = 0;
                      b.sizeImage = 24;
                      return b.build();
                  },
                  infoOf(4, 2, false, 24, kRgb, 40, 54, 0, 4, 54, 24, 12)},
        // RLE makes the largest pictures cheap to build: empty rows cost two bytes.
        ValidCase{"LargestPixelCount",
                  [] {
                      std::string rows;
                      // 4095 line ends and the final pair make 8192 bytes. The last row needs no
                      // line end of its own, as the end of the bitmap closes it. 4096 by 4096
                      // pixels are still accepted, while TooManyPixels below doubles the width and
                      // is refused.
                      for (int i = 0; i < 4095; ++i) {
                          rows += rle({0, 0});
                      }
                      return rle8(rows + rle({0, 1}), 4096, 4096).build();
                  },
                  infoOf(4096, 4096, false, 8, kRle8, 40, 54, 256, 4, 1078, 8192, 0)},
        ValidCase{"WidestPicture",
                  [] {
                      BmpBuilder b;
                      // The widest side that is accepted; TooWide below takes one more. At one bit
                      // a pixel the single row is 2048 bytes.
                      b.width = 16384;
                      b.height = -1;
                      b.bitCount = 1;
                      return b.build();
                  },
                  infoOf(16384, 1, true, 1, kRgb, 40, 54, 2, 4, 62, 2048, 2048)}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- refused files --------------------------------------------------------------------------

struct BrokenCase {
    const char* name;
    std::function<std::string()> make;
    // The exact fault, so a file with two things wrong with it also fixes which check comes first.
    BmpFault fault;
};

// A valid file with one field changed.
std::function<std::string()> patched(BmpBuilder b, std::size_t at, std::uint32_t value,
                                     int fieldBytes = 4) {
    // Captures by value: the function is called long after patched() has returned, so references
    // to its arguments would dangle.
    return [=] {
        std::string bytes = b.build();
        // Two-byte fields need the short write. Four bytes at 26 would overwrite the bit count at
        // 28 as well as the planes.
        if (fieldBytes == 2) {
            put16(bytes, at, value);
        } else {
            put32(bytes, at, value);
        }
        return bytes;
    };
}

// Unlike patched(), changes the builder before the file is laid out, so offsets and sizes in the
// file follow the change.
std::function<std::string()> built(std::function<void(BmpBuilder&)> change) {
    return [=] {
        BmpBuilder b;
        change(b);
        return b.build();
    };
}

// A 16-bit file with bit fields, whose masks the refused cases vary. For example a red of 0xFC00
// shares bit 0x400 with the green 0x7E0, and 0x1F0000 lies above the 16 bits of a pixel.
BmpBuilder fields16(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    BmpBuilder builder;
    builder.bitCount = 16;
    builder.compression = 3;
    builder.masks[0] = r;
    builder.masks[1] = g;
    builder.masks[2] = b;
    return builder;
}

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedBmpTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(RefusedBmpTest, NamesWhatIsWrong) {
    const auto result = checkExact(GetParam().make());
    // Stops here when the file was accepted, as std::get on the next line would throw.
    ASSERT_TRUE(std::holds_alternative<BmpFault>(result)) << "accepted";
    EXPECT_EQ(std::get<BmpFault>(result), GetParam().fault);
}

constexpr auto kNotBmp = BmpFault::NotBmp;
constexpr auto kTruncated = BmpFault::Truncated;
constexpr auto kBadHeader = BmpFault::BadHeader;
constexpr auto kTooLarge = BmpFault::TooLarge;
constexpr auto kBadRle = BmpFault::BadCompressedData;
constexpr auto kUnsupported = BmpFault::Unsupported;

// The base of most patches: 54 header bytes, 1024 of colour table and 8 of pixels, 1086 in all.
// PixelOffsetAtTheEnd relies on that total.
const BmpBuilder kEightBit{};
const BmpBuilder kCore = [] {
    BmpBuilder b;
    // In the 12-byte header the planes are at 22 and the bit count at 24, so patches of this file
    // use other offsets than those of the 40-byte one.
    b.headerSize = 12;
    return b;
}();

// Patches write at fixed places of the file: 10 is the pixel offset, 14 the header size, 18 the
// width, 22 the height, 26 the planes, 28 the bit count and 30 the compression. A patched width or
// height leaves the 8 pixel bytes as they were, so the cases that are too large also show that the
// size limits come before the bytes are counted. In the run-length cases a row may be filled up to
// its padded width: 4 pixels in a row of 4, 8 in a row of 6 with 8 bits, 8 in a row of 5 with 4
// bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedBmpTest,
    ::testing::Values(
        BrokenCase{"Empty", [] { return std::string(); }, BmpFault::Empty},
        BrokenCase{"OneByte", [] { return std::string("B"); }, kNotBmp},
        BrokenCase{"OtherSignature", patched(kEightBit, 0, 'B' | ('A' << 8), 2), kNotBmp},
        BrokenCase{"Png", [] { return std::string("\x89PNG\r\n\x1a\n", 8) + std::string(60, '\0'); },
                   kNotBmp},
        BrokenCase{"HeaderSizeZero", patched(kEightBit, 14, 0), kBadHeader},
        BrokenCase{"HeaderSizeOdd", patched(kEightBit, 14, 41), kBadHeader},
        BrokenCase{"HeaderSizeHuge", patched(kEightBit, 14, 0xFFFFFFF0u), kBadHeader},
        BrokenCase{"Os2Header", patched(kEightBit, 14, 64), kUnsupported},
        BrokenCase{"PlanesZero", patched(kEightBit, 26, 0, 2), kBadHeader},
        BrokenCase{"PlanesTwo", patched(kCore, 22, 2, 2), kBadHeader},
        BrokenCase{"BitCountSeven", patched(kEightBit, 28, 7, 2), kBadHeader},
        BrokenCase{"BitCountTwo", patched(kEightBit, 28, 2, 2), kUnsupported},
        BrokenCase{"BitCountZeroJpeg", patched(kEightBit, 28, 0, 2), kUnsupported},
        BrokenCase{"CoreSixteenBit", patched(kCore, 24, 16, 2), kUnsupported},
        BrokenCase{"CompressionJpeg", patched(kEightBit, 30, 4), kUnsupported},
        BrokenCase{"CompressionPng", patched(kEightBit, 30, 5), kUnsupported},
        BrokenCase{"CompressionUnknown", patched(kEightBit, 30, 99), kBadHeader},
        BrokenCase{"Rle8AtFourBits", built([](BmpBuilder& b) {
                       b.bitCount = 4;
                       b.compression = 1;
                       // The stream is only an end of bitmap, valid in itself, so the mismatch
                       // between compression and depth is what gets refused.
                       b.pixels = rle({0, 1});
                   }),
                   kBadHeader},
        BrokenCase{"Rle4AtEightBits", built([](BmpBuilder& b) {
                       b.compression = 2;
                       b.pixels = rle({0, 1});
                   }),
                   kBadHeader},
        BrokenCase{"BitfieldsAtEightBits", patched(kEightBit, 30, 3), kBadHeader},
        BrokenCase{"WidthZero", patched(kEightBit, 18, 0), kBadHeader},
        BrokenCase{"WidthNegative", patched(kEightBit, 18, static_cast<std::uint32_t>(-4)),
                   kBadHeader},
        BrokenCase{"HeightZero", patched(kEightBit, 22, 0), kBadHeader},
        BrokenCase{"CoreWidthZero", patched(kCore, 18, 0, 2), kBadHeader},
        BrokenCase{"RleTopDown", patched(rle8(rle({0, 1})), 22, static_cast<std::uint32_t>(-2)),
                   kBadHeader},
        BrokenCase{"BothSidesHuge", built([](BmpBuilder& b) {
                       b.width = 40000;
                       b.height = 40000;
                       // A single byte of pixels: were the rows measured before the size limits,
                       // the fault would be Truncated.
                       b.pixels = "x";
                   }),
                   kTooLarge},
        BrokenCase{"TooWide", patched(kEightBit, 18, 16385), kTooLarge},
        BrokenCase{"TooTall", patched(kEightBit, 22, 16385), kTooLarge},
        BrokenCase{"TooTallTopDown", patched(kEightBit, 22, static_cast<std::uint32_t>(-16385)),
                   kTooLarge},
        BrokenCase{"HeightMostNegative", patched(kEightBit, 22, 0x80000000u), kTooLarge},
        BrokenCase{"TooManyPixels", [] { return rle8(rle({0, 1}), 8192, 4096).build(); },
                   kTooLarge},
        BrokenCase{"MoreColoursThanTheDepthHolds", built([](BmpBuilder& b) {
                       b.bitCount = 1;
                       // One bit can name two colours. The same kind of excess is accepted in
                       // 24-bit files, which need no table.
                       b.colorsUsed = 3;
                   }),
                   kBadHeader},
        BrokenCase{"MasksZero", [] { return fields16(0, 0x3E0, 0x1F).build(); }, kBadHeader},
        BrokenCase{"MasksOverlap", [] { return fields16(0xFC00, 0x7E0, 0x1F).build(); },
                   kBadHeader},
        BrokenCase{"MaskWithAHole", [] { return fields16(0xF400, 0x7E0, 0x1F).build(); },
                   kBadHeader},
        BrokenCase{"MaskWiderThanThePixel", [] { return fields16(0x1F0000, 0x7E0, 0x1F).build(); },
                   kBadHeader},
        BrokenCase{"MasksCutOff",
                   [] {
                       std::string bytes = fields16(0xF800, 0x7E0, 0x1F).build();
                       // The masks fill bytes 54 to 65, so this cut leaves half of them.
                       return bytes.substr(0, 60);
                   },
                   kTruncated},
        BrokenCase{"PaletteRunsPastTheEnd", built([](BmpBuilder& b) {
                       // The header states no count, which means 256 entries up to byte 1078, but
                       // with 16 written the file ends at 54 + 64 + 8 = 126.
                       b.tableEntries = 16;
                       b.pixels = "12345678";
                   }),
                   kTruncated},
        BrokenCase{"PaletteOverlapsPixels", built([](BmpBuilder& b) {
                       // Here the file is long enough, with 1154 bytes. The pixels start at 54 +
                       // 250 * 4 = 1054 though, before the 256 entries end at 1078, so the fault
                       // is in the header and not in the length.
                       b.tableEntries = 250;
                       b.pixels = std::string(100, 'p');
                   }),
                   kBadHeader},
        BrokenCase{"PixelOffsetZero", patched(kEightBit, 10, 0), kBadHeader},
        BrokenCase{"PixelOffsetInsideTheHeader", patched(kEightBit, 10, 20), kBadHeader},
        BrokenCase{"PixelOffsetAtTheEnd", patched(kEightBit, 10, 1086), kTruncated},
        BrokenCase{"PixelOffsetFarPastTheEnd", patched(kEightBit, 10, 0xFFFFFFFFu), kTruncated},
        BrokenCase{"PixelsOneByteShort", built([](BmpBuilder& b) { b.pixels = std::string(7, 'p'); }),
                   kTruncated},
        BrokenCase{"TopDownPixelsShort", built([](BmpBuilder& b) {
                       // Three rows of 4 bytes need 12. The count must use the height without its
                       // sign to notice that 8 are too few.
                       b.height = -3;
                       b.pixels = std::string(8, 'p');
                   }),
                   kTruncated},
        BrokenCase{"Rle8RunPastTheRow", [] { return rle8(rle({5, 1, 0, 1})).build(); }, kBadRle},
        BrokenCase{"Rle8RunsAddUpPastTheRow", [] { return rle8(rle({3, 1, 2, 1, 0, 1})).build(); },
                   kBadRle},
        BrokenCase{"Rle8LiteralPastTheRow",
                   [] { return rle8(rle({1, 1, 0, 4, 1, 1, 1, 1, 0, 1})).build(); }, kBadRle},
        BrokenCase{"Rle8RunPastTheBottom",
                   [] { return rle8(rle({0, 0, 0, 0, 1, 1, 0, 1})).build(); }, kBadRle},
        BrokenCase{"Rle8LinePastTheBottom",
                   [] { return rle8(rle({0, 0, 0, 0, 0, 0, 0, 1})).build(); }, kBadRle},
        BrokenCase{"Rle8DeltaPastTheRow", [] { return rle8(rle({2, 1, 0, 2, 3, 0, 0, 1})).build(); },
                   kBadRle},
        BrokenCase{"Rle8DeltaPastTheTop", [] { return rle8(rle({0, 2, 0, 2, 0, 1})).build(); },
                   kBadRle},
        BrokenCase{"Rle8DeltaCutShort", [] { return rle8(rle({0, 2, 1})).build(); }, kBadRle},
        BrokenCase{"Rle8LiteralCutShort", [] { return rle8(rle({0, 4, 1, 1})).build(); }, kBadRle},
        BrokenCase{"Rle8LiteralPadMissing", [] { return rle8(rle({0, 3, 1, 1, 1})).build(); },
                   kBadRle},
        BrokenCase{"Rle8NoEndOfBitmap", [] { return rle8(rle({4, 1, 0, 0, 4, 2})).build(); },
                   kBadRle},
        BrokenCase{"Rle8OnlyAnEscape", [] { return rle8(rle({0})).build(); }, kBadRle},
        BrokenCase{"Rle8EndBeyondSizeImage",
                   [] {
                       BmpBuilder b = rle8(rle({4, 1, 0, 0, 0, 1}));
                       // The end-of-bitmap pair is in the file, as bytes 4 and 5 of the stream,
                       // but a stated size is binding for run-length data, so the stream ends
                       // without it.
                       b.sizeImage = 4;
                       return b.build();
                   },
                   kBadRle},
        BrokenCase{"Rle8SizeImagePastTheEnd",
                   [] {
                       BmpBuilder b = rle8(rle({4, 1, 0, 1}));
                       // One more than the 4 bytes left in the file. A size that is too large is a
                       // file cut short, while one that is too small is bad compressed data.
                       b.sizeImage = 5;
                       return b.build();
                   },
                   kTruncated},
        // Past the row's padding too: 9 pixels into a row of 8 bytes.
        BrokenCase{"Rle8RunPastThePadding", [] { return rle8(rle({6, 1, 3, 1, 0, 1}), 6).build(); },
                   kBadRle},
        BrokenCase{"Rle8LiteralPastThePadding",
                   [] { return rle8(rle({0, 9, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1}), 6).build(); },
                   kBadRle},
        BrokenCase{"Rle8DeltaPastThePadding",
                   [] { return rle8(rle({6, 1, 0, 2, 3, 0, 0, 1}), 6).build(); }, kBadRle},
        // 5 pixels of 4 bits fill 4 bytes with their padding: 9 pixels are past it.
        BrokenCase{"Rle4RunPastTheRow", [] { return rle4(rle({9, 0x11, 0, 1})).build(); },
                   kBadRle},
        BrokenCase{"Rle4LiteralPastTheRow",
                   [] { return rle4(rle({0, 9, 1, 1, 1, 1, 1, 0, 0, 1})).build(); }, kBadRle},
        BrokenCase{"Rle4LiteralCutShort", [] { return rle4(rle({0, 5, 0x11, 0x11})).build(); },
                   kBadRle},
        BrokenCase{"Rle4DeltaPastTheTop", [] { return rle4(rle({0, 2, 0, 3, 0, 1})).build(); },
                   kBadRle}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- cut short anywhere ---------------------------------------------------------------------

struct CutCase {
    const char* name;
    BmpBuilder builder;
    // The fault once the cut falls inside the pixels (before it, the file is always short).
    BmpFault inPixels;
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.name;
}

class CutShortBmpTest : public ::testing::TestWithParam<CutCase> {};

// Tries each length from nothing to one byte less than the whole, in a heap block of that length,
// so an overread at any cut is seen by the sanitizers too.
TEST_P(CutShortBmpTest, IsRefusedAtEveryLength) {
    const std::string bytes = GetParam().builder.build();
    const auto whole = checkExact(bytes);
    // The whole file must be valid, otherwise the refusals below would prove nothing.
    ASSERT_TRUE(std::holds_alternative<BmpInfo>(whole));
    const std::size_t pixelOffset = std::get<BmpInfo>(whole).pixelOffset;
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const auto result = checkExact(bytes, length);
        ASSERT_TRUE(std::holds_alternative<BmpFault>(result)) << "accepted at " << length;
        // One byte is too short for the signature. Up to and including the pixel offset no pixel
        // byte is left, so the file is short whatever its kind; beyond that the answer depends on
        // how the end of the pixels is known.
        const BmpFault expected = length == 0             ? BmpFault::Empty
                                  : length < 2            ? BmpFault::NotBmp
                                  : length <= pixelOffset ? BmpFault::Truncated
                                                          : GetParam().inPixels;
        EXPECT_EQ(std::get<BmpFault>(result), expected) << "cut at " << length;
    }
}

// Each file must end with its last needed byte. Spare bytes after an end of bitmap would let a cut
// file be accepted, and the test would fail. Uncompressed rows have a computed length, so a cut is
// Truncated; a run-length stream without a stated size goes on to the end of the file, so a cut
// looks like a stream that lacks its end.
INSTANTIATE_TEST_SUITE_P(
    Variants, CutShortBmpTest,
    ::testing::Values(CutCase{"EightBit", kEightBit, kTruncated},
                      CutCase{"Core", kCore, kTruncated},
                      CutCase{"Fields", fields16(0xF800, 0x7E0, 0x1F), kTruncated},
                      CutCase{"FieldsV5",
                              [] {
                                  BmpBuilder b = fields16(0x7C00, 0x3E0, 0x1F);
                                  // The masks are inside this header, so cuts within it must be
                                  // caught before the masks are read.
                                  b.headerSize = 124;
                                  return b;
                              }(),
                              kTruncated},
                      CutCase{"Rle8", rle8(rle({0, 3, 1, 2, 1, 0, 0, 0, 4, 2, 0, 1})), kBadRle},
                      CutCase{"Rle8WithSizeImage",
                              [] {
                                  BmpBuilder b = rle8(rle({4, 2, 0, 0, 4, 1, 0, 1}));
                                  // The stream is 8 bytes long. With its size stated, a cut is
                                  // noticed by length before the codes are read, hence Truncated
                                  // and not the fault of the Rle8 case.
                                  b.sizeImage = 8;
                                  return b;
                              }(),
                              kTruncated},
                      CutCase{"Rle4", rle4(rle({0, 5, 0x12, 0x34, 0x50, 0, 0, 0, 5, 0x66, 0, 1})),
                              kBadRle}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the throwing form ----------------------------------------------------------------------

TEST(BmpInspectorTest, InspectGivesTheSameLayoutAsCheck) {
    const std::string bytes = kEightBit.build();
    const BmpInfo info = BmpInspector::inspect(bytes, L"C:\\k\\50\\あ.bmp");
    // 54 header bytes and 256 entries of 4 bytes; the pixels are two rows of 4.
    EXPECT_EQ(info.pixelOffset, 1078u);
    EXPECT_EQ(info.pixelBytes, 8u);
}

// The flag must be false as soon as one pixel inside the width is left out, since such a pixel
// shows the background. All files here are valid, including those with gaps.
TEST(BmpInspectorTest, TellsWhetherAnRleStreamPaintsEveryPixel) {
    struct Case {
        const char* name;
        std::string file;
        bool paintsEveryPixel;
    };
    // RunsIntoThePadding has rows of 8 pixels for a width of 6, and the surplus neither helps nor
    // harms. In Delta the first row does reach its end, but the move to the right leaves column 1
    // unpainted, so comparing end columns alone would give the wrong answer.
    const Case cases[] = {
        {"Uncompressed", kEightBit.build(), true},
        {"RunsOverEveryRow", rle8(rle({4, 1, 0, 0, 2, 2, 2, 3, 0, 1})).build(), true},
        {"LiteralAndRun", rle8(rle({0, 4, 1, 2, 3, 4, 0, 0, 4, 5, 0, 1})).build(), true},
        {"Rle4RunsOverEveryRow", rle4(rle({5, 0x12, 0, 0, 5, 0x34, 0, 0, 5, 0x56, 0, 1})).build(),
         true},
        {"RunsIntoThePadding", rle8(rle({8, 1, 0, 0, 5, 2, 3, 3, 0, 1}), 6).build(), true},
        {"LineEndingEarly", rle8(rle({3, 1, 0, 0, 4, 2, 0, 1})).build(), false},
        {"BitmapEndingEarly", rle8(rle({4, 1, 0, 1})).build(), false},
        {"Delta", rle8(rle({1, 1, 0, 2, 1, 0, 2, 1, 0, 0, 4, 2, 0, 1})).build(), false},
    };
    for (const Case& c : cases) {
        // Adds the name of the case to failure messages, which would otherwise show the same line
        // for each of them.
        SCOPED_TRACE(c.name);
        const auto result = BmpInspector::check(c.file);
        ASSERT_TRUE(std::holds_alternative<BmpInfo>(result));
        EXPECT_EQ(std::get<BmpInfo>(result).paintsEveryPixel, c.paintsEveryPixel);
    }
}

TEST(BmpInspectorTest, InspectThrowsTheFaultInWordsNamingTheFile) {
    std::string bytes = kEightBit.build();
    // The pixels start at 1078, so two of their eight bytes remain.
    bytes.resize(1080);
    try {
        (void)BmpInspector::inspect(bytes, L"C:\\k\\50\\あ.bmp");
        // Reached only when nothing was thrown. FAIL returns from the test and throws nothing, so
        // the handler below does not catch it.
        FAIL() << "accepted";
    } catch (const AppError& error) {
        // The words and the path are kept apart in the error: the fault text does not hold the
        // file name, and the path comes back as it was passed in.
        EXPECT_EQ(error.fault(), L"BMP 画像が途中で切れています。");
        EXPECT_EQ(error.file(), L"C:\\k\\50\\あ.bmp");
    }
}

TEST(BmpInspectorTest, EachFaultHasItsOwnWords) {
    // Written out by hand, so a fault added to BmpFault is checked here only once it is put into
    // this list.
    const BmpFault faults[] = {BmpFault::Empty, kNotBmp, kTruncated,  kBadHeader,
                               kTooLarge,       kBadRle, kUnsupported};
    std::vector<std::wstring> seen;
    for (const BmpFault fault : faults) {
        const std::wstring text = BmpInspector::describe(fault);
        EXPECT_NE(text.find(L"BMP"), std::wstring::npos);
        EXPECT_EQ(text.back(), L'。');
        // Compares with the texts of the faults before it, so each pair is compared once.
        for (const std::wstring& other : seen) {
            EXPECT_NE(text, other);
        }
        seen.push_back(text);
    }
    EXPECT_EQ(BmpInspector::describe(kNotBmp), L"BMP 画像ではありません。");
    EXPECT_EQ(BmpInspector::describe(kUnsupported), L"この形式の BMP 画像には対応していません。");
}

}  // namespace
}  // namespace honokaze
