/*
 * Checks the painted face and the icon file made from it. iconFile() joins the 256-colour icon and
 * the 32-bit images into one file; entriesOf() reads its directory back, and readPng() unpacks the
 * largest image independently of the writer. The tests go from the file's layout to the shape of
 * the face at each size, and end by comparing the icon file on disk with a freshly drawn one.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/LittleEndian.h"
#include "tools/make_icon/FacePainter.h"
#include "tools/make_icon/IcoWriter.h"

namespace honokaze {
namespace {

using testsupport::u16;
using testsupport::u32;

// The cast keeps bytes from 0x80 up from turning negative, and at() throws on an offset past the
// end.
unsigned byteAt(const std::string& bytes, std::size_t offset) {
    return static_cast<unsigned char>(bytes.at(offset));
}

// PNG stores numbers with the high byte first, unlike the icon directory around it. The bytes 00
// 00 01 00 give 256.
std::uint32_t u32BigEndian(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < 4; ++index) {
        value = value << 8 | static_cast<unsigned char>(bytes.at(offset + index));
    }
    return value;
}

// Keeps the order of kTrueColourSizes, on which the directory test relies when it matches entries
// to sizes.
std::vector<TrueColourImage> trueColourImages() {
    std::vector<TrueColourImage> images;
    for (const int size : FacePainter::kTrueColourSizes) {
        images.push_back(FacePainter::paintTrueColour(size));
    }
    return images;
}

std::string iconFile() {
    return IcoWriter::write(FacePainter::paint(), trueColourImages());
}

// One ICONDIRENTRY.
struct Entry {
    unsigned width;  // 0 for 256
    unsigned height;
    unsigned colours;
    std::uint16_t bitsPerPixel;
    std::uint32_t size;
    std::uint32_t offset;
};

// The directory header takes 6 bytes, with the number of entries at offset 4, and each entry takes
// 16: entry 0 starts at 6 and entry 1 at 22.
std::vector<Entry> entriesOf(const std::string& ico) {
    std::vector<Entry> entries;
    for (std::size_t index = 0; index < u16(ico, 4); ++index) {
        const std::size_t at = 6 + 16 * index;
        entries.push_back({byteAt(ico, at), byteAt(ico, at + 1), byteAt(ico, at + 2),
                           u16(ico, at + 6), u32(ico, at + 8), u32(ico, at + 12)});
    }
    return entries;
}

TEST(IconTest, IcoFileHasThe256ColourImageAndEvery32BitSize) {
    const std::string ico = iconFile();
    EXPECT_EQ(u16(ico, 0), 0);  // reserved
    EXPECT_EQ(u16(ico, 2), 1);  // icon
    const std::vector<Entry> entries = entriesOf(ico);
    ASSERT_EQ(entries.size(), 9u);

    std::size_t end = 6 + 16 * entries.size();  // the images follow one another
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const Entry& entry = entries[index];
        // Entry 0 is the 256-colour image of 32 pixels; the true-colour sizes follow it, shifted
        // by one.
        const unsigned side =
            index == 0 ? 32 : static_cast<unsigned>(FacePainter::kTrueColourSizes[index - 1]);
        SCOPED_TRACE(side);
        // The directory has a single byte for each side, so 256 is stored as 0.
        EXPECT_EQ(entry.width, side & 0xFF);
        EXPECT_EQ(entry.height, side & 0xFF);
        EXPECT_EQ(entry.colours, 0u);                // 256 colours, or none
        EXPECT_EQ(u16(ico, 6 + 16 * index + 4), 1);  // planes
        EXPECT_EQ(entry.bitsPerPixel, index == 0 ? 8 : 32);
        EXPECT_EQ(entry.offset, end);
        end += entry.size;
        // Stops before the reads below could go past the end of the file.
        ASSERT_LE(end, ico.size());

        const std::size_t info = entry.offset;
        // The mask has one bit for each pixel and its rows are padded to 4 bytes: a side of 32
        // gives 4 * 32 = 128 bytes, a side of 48 gives 8 * 48 = 384.
        const std::size_t maskSize = (side + 31) / 32 * 4 * side;
        // This size is stored as a PNG and has neither a bitmap header nor a mask, so the checks
        // after the continue do not apply to it.
        if (side == 256) {
            EXPECT_EQ(ico.substr(info, 8), "\x89PNG\r\n\x1A\n");
            EXPECT_EQ(ico.substr(info + 12, 4), "IHDR");
            // Width and height come after the 8-byte signature, the chunk's length and its type,
            // 16 bytes in all.
            EXPECT_EQ(u32BigEndian(ico, info + 16), 256u);
            EXPECT_EQ(u32BigEndian(ico, info + 20), 256u);
            EXPECT_EQ(byteAt(ico, info + 24), 8u);  // bits a sample
            EXPECT_EQ(byteAt(ico, info + 25), 6u);  // RGBA
            continue;
        }
        const std::size_t colourSize = side * side * (index == 0 ? 1 : 4);
        // For the 256-colour image this is 40 + 1024 + 1024 + 128 = 2216 bytes. Its rows of 32
        // indices are already a multiple of four and need no padding.
        EXPECT_EQ(entry.size, 40 + (index == 0 ? 1024 : 0) + colourSize + maskSize);
        EXPECT_EQ(u32(ico, info), 40u);
        EXPECT_EQ(u32(ico, info + 4), side);
        EXPECT_EQ(u32(ico, info + 8), 2 * side);  // colour rows and mask rows
        EXPECT_EQ(u16(ico, info + 12), 1);
        EXPECT_EQ(u16(ico, info + 14), entry.bitsPerPixel);
        EXPECT_EQ(u32(ico, info + 16), 0u);  // BI_RGB
        EXPECT_EQ(u32(ico, info + 20), colourSize + maskSize);
    }
    EXPECT_EQ(end, ico.size());
    EXPECT_LT(ico.size(), 300u * 1024) << "the program carries it";
}

TEST(IconTest, TheFaceIsRoundSymmetricAndSeeThroughAroundIt) {
    const Icon icon = FacePainter::paint();
    // Written without true-colour images, so there is a single directory entry and the offsets
    // below are fixed.
    const std::string ico = IcoWriter::write(icon, {});
    const std::size_t kColours = 6 + 16 + 40 + 1024;  // 32 rows of 32 indices, bottom-up
    const std::size_t kMask = kColours + 32 * 32;     // 32 rows of 4 bytes, bottom-up
    int opaque = 0;
    std::set<std::uint8_t> used;
    for (int y = 0; y < 32; ++y) {
        const std::size_t row = static_cast<std::size_t>(31 - y);
        for (int x = 0; x < 32; ++x) {
            const bool clear = icon.isTransparent(x, y);
            // The leftmost pixel is the highest bit of each mask byte: x = 10 is bit 5 of byte 1.
            const bool maskBit =
                (byteAt(ico, kMask + row * 4 + static_cast<std::size_t>(x / 8)) >> (7 - x % 8)) & 1;
            const unsigned index = byteAt(ico, kColours + row * 32 + static_cast<std::size_t>(x));
            ASSERT_EQ(maskBit, clear) << x << "," << y;
            ASSERT_EQ(index, icon.pixels.at(x, y)) << x << "," << y;
            // A set mask bit keeps the screen and the colour is then combined by XOR, so only
            // black leaves the background unchanged.
            EXPECT_EQ(clear, index == 0) << "see-through pixels are black, face pixels are not";
            EXPECT_EQ(clear, icon.isTransparent(31 - x, y)) << "mirror of " << x << "," << y;
            opaque += clear ? 0 : 1;
            used.insert(static_cast<std::uint8_t>(index));
        }
    }
    for (const auto& [x, y] :
         {std::pair{0, 0}, std::pair{31, 0}, std::pair{0, 31}, std::pair{31, 31}}) {
        EXPECT_TRUE(icon.isTransparent(x, y)) << "corner " << x << "," << y;
    }
    EXPECT_FALSE(icon.isTransparent(16, 16));
    // A disc of radius 15.2 covers about 726 pixels.
    EXPECT_NEAR(opaque, 726, 20);
    EXPECT_EQ(icon.palette[0], (Rgb{0, 0, 0}));
    EXPECT_GT(used.size(), 20u) << "shaded, not flat";
}

TEST(IconTest, Every32BitSizeIsTheSameRoundFaceWithSoftEdges) {
    const Icon paletted = FacePainter::paint();
    for (const TrueColourImage& image : trueColourImages()) {
        const int side = image.width;
        SCOPED_TRACE(side);
        ASSERT_EQ(image.height, side);
        ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(side * side));
        int opaque = 0;
        int soft = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const TrueColourImage::Pixel& pixel = image.at(x, y);
                // Only left and right are compared; the face need not be the same from top to
                // bottom.
                ASSERT_EQ(pixel.alpha, image.at(side - 1 - x, y).alpha) << x << "," << y;
                opaque += pixel.alpha == 255 ? 1 : 0;
                soft += pixel.alpha > 0 && pixel.alpha < 255 ? 1 : 0;
                // At 32 pixels both versions must have the same outline: half opaque or more here
                // is a face pixel there.
                if (side == 32) {
                    EXPECT_EQ(pixel.alpha >= 128, !paletted.isTransparent(x, y)) << x << "," << y;
                }
            }
        }
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{side - 1, side - 1}}) {
            // Compares the whole pixel with a default one, so stray colour under a clear corner
            // fails too.
            EXPECT_EQ(image.at(x, y), TrueColourImage::Pixel{}) << "corner";
        }
        EXPECT_EQ(image.at(side / 2, side / 2).alpha, 255);
        // The disc covers pi * (15.2 / 32)^2 of the picture, its rim about 2 pi r pixels.
        const double radius = 15.2 * side / 32;
        // A rim pixel counts as half, which is about its average cover. At a side of 32 the radius
        // is 15.2, the expected area about 726 and the tolerance 19.2.
        EXPECT_NEAR(opaque + soft / 2.0, 3.14159 * radius * radius, side * 0.6);
        // The rim is nearly three times the side in length, so this bound is loose but still fails
        // for a hard edge.
        EXPECT_GT(soft, side) << "anti-aliased rim";
    }
}

// The PNG image read back: its chunks' CRCs, the zlib stream and the row filters.
TrueColourImage readPng(const std::string& png) {
    // Collects the IDAT chunks, since one zlib stream may be split over several and can only be
    // unpacked as a whole.
    std::string data;
    // The first chunk follows the 8-byte signature.
    std::size_t at = 8;
    TrueColourImage image;
    while (at < png.size()) {
        const std::uint32_t length = u32BigEndian(png, at);
        const std::string type = png.substr(at + 4, 4);
        // Type and data together, because the CRC covers both but not the length before them.
        const std::string body = png.substr(at + 4, 4 + length);
        const auto* bytes = reinterpret_cast<const Bytef*>(body.data());
        EXPECT_EQ(u32BigEndian(png, at + 8 + length),
                  crc32(crc32(0, Z_NULL, 0), bytes, static_cast<uInt>(body.size())))
            << type;
        if (type == "IHDR") {
            image.width = static_cast<int>(u32BigEndian(png, at + 8));
            image.height = static_cast<int>(u32BigEndian(png, at + 12));
        } else if (type == "IDAT") {
            data += png.substr(at + 8, length);
        }
        // Length, type and CRC take 4 bytes each on top of the data.
        at += 12 + length;
    }
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    // Each row has a filter byte in front of its pixels, so 256 x 256 unpacks to 1025 * 256 =
    // 262400 bytes.
    std::string raw((stride + 1) * static_cast<std::size_t>(image.height), '\0');
    // Passes in the room available and receives the size unpacked; a stream with more data than
    // fits makes uncompress fail.
    uLongf rawSize = static_cast<uLongf>(raw.size());
    EXPECT_EQ(
        uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                   reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size())),
        Z_OK);
    std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(image.height));
    for (std::size_t row = 0; row < static_cast<std::size_t>(image.height); ++row) {
        EXPECT_EQ(raw[row * (stride + 1)], 4) << "Paeth";
        for (std::size_t column = 0; column < stride; ++column) {
            // The filter works on bytes of the same channel, so the left neighbour is 4 bytes
            // back. Neighbours outside the picture count as 0. The values come from rows, already
            // decoded, which is why rows must be undone from the top and from left to right.
            const int left = column >= 4 ? rows[row * stride + column - 4] : 0;
            const int up = row > 0 ? rows[(row - 1) * stride + column] : 0;
            const int upLeft = row > 0 && column >= 4 ? rows[(row - 1) * stride + column - 4] : 0;
            const int estimate = left + up - upLeft;
            // Takes the neighbour nearest to the estimate, with ties going to left, then up, then
            // upLeft. For left 10, up 20 and upLeft 12 the estimate is 18, the distances are 8, 2
            // and 6, and up is chosen.
            const int guess = std::abs(estimate - left) <= std::abs(estimate - up) &&
                                      std::abs(estimate - left) <= std::abs(estimate - upLeft)
                                  ? left
                              : std::abs(estimate - up) <= std::abs(estimate - upLeft) ? up
                                                                                       : upLeft;
            // The sum wraps at 256, as the filter's arithmetic demands: 250 + 10 gives 4.
            rows[row * stride + column] = static_cast<std::uint8_t>(
                static_cast<unsigned char>(raw[row * (stride + 1) + 1 + column]) + guess);
        }
    }
    for (std::size_t pixel = 0; pixel < rows.size(); pixel += 4) {
        image.pixels.push_back({rows[pixel], rows[pixel + 1], rows[pixel + 2], rows[pixel + 3]});
    }
    return image;
}

TEST(IconTest, TheLargestImageIsAPngOfTheFace) {
    const std::string ico = iconFile();
    // Relies on the 256-pixel image being the last in the file.
    const Entry largest = entriesOf(ico).back();
    const TrueColourImage read = readPng(ico.substr(largest.offset, largest.size));
    const TrueColourImage drawn = FacePainter::paintTrueColour(256);
    EXPECT_EQ(read.width, 256);
    EXPECT_EQ(read.height, 256);
    EXPECT_TRUE(read.pixels == drawn.pixels);
}

TEST(IconTest, TheCommittedIconIsWhatThePainterDraws) {
    // Binary mode matters, as text mode on Windows would alter line-end bytes inside the image.
    std::ifstream stream(HONOKAZE_ICON_FILE, std::ios::binary);
    ASSERT_TRUE(stream) << HONOKAZE_ICON_FILE;
    std::stringstream committed;
    committed << stream.rdbuf();
    // Compared as a bool, so that a mismatch prints the advice below and not the bytes of two
    // binary files.
    EXPECT_TRUE(committed.str() == iconFile())
        << "resources/honokaze.ico is stale: build the update_icon target";
}

}  // namespace
}  // namespace honokaze
