/*
 * Builds small BMP files from a table of formats, loads them through DibPicture, paints them on an
 * in-memory canvas and compares the pixels with the colours that went in. A Format describes one
 * variant; quadrantBmp turns it into file bytes, which reach the loader from a temporary folder or
 * from memory, and expectQuadrants checks the result. Later tests reuse the same bytes cut or
 * patched to see how bad input is refused, and count GDI objects over many loads. The last
 * sections test the file source, its wording of system errors and the CP932 decoder on their own.
 * Several tests pick formats by their position in kFormats, so the order of that table matters
 * throughout.
 */
#include "win32/data/DibPicture.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/Messages.h"
#include "core/data/AppError.h"
#include "core/data/BmpInspector.h"
#include "core/data/FileError.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/MemoryFileSource.h"
#include "tests/win32/support/LiveObjects.h"
#include "win32/common/UniqueHandles.h"
#include "win32/data/Cp932Decoder.h"
#include "win32/data/Win32FileSource.h"

namespace honokaze::win32 {
namespace {

// ---- test data ------------------------------------------------------------------------------

// A folder of its own under the temporary folder, with Japanese characters and spaces in its
// path, removed with everything in it when the test ends.
class TempFolder {
public:
    // The process id keeps two runs at the same time apart, and the counter keeps folders within
    // one run apart. GetTempPathW returns a length without the closing NUL and a path that ends in
    // a backslash, so the folder name is appended directly.
    TempFolder() {
        wchar_t temp[MAX_PATH + 1] = {};
        const DWORD length = ::GetTempPathW(MAX_PATH + 1, temp);
        path_ = std::wstring(temp, length) + L"ほのかぜ テスト 題 " +
                std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++count_);
        // A non-fatal failure, because the fatal GoogleTest assertions return from the function
        // and cannot be used in a constructor.
        if (!::CreateDirectoryW(path_.c_str(), nullptr)) {
            ADD_FAILURE() << "cannot create the temporary folder";
        }
    }
    // A copy would delete the folder on its own destruction while the other object still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() { removeAll(path_); }

    const std::wstring& path() const { return path_; }
    std::wstring operator/(const std::wstring& name) const { return path_ + L"\\" + name; }

    // Returns the full path, ready to hand to a loader. An existing file of that name is replaced.
    // The handle shares nothing, so the file can be read only once the handle has gone out of
    // scope on return.
    std::wstring write(const std::wstring& name, const std::string& bytes) const {
        const std::wstring file = *this / name;
        const unique_hfile handle(::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr,
                                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        if (!handle ||
            !::WriteFile(handle.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                         nullptr) ||
            written != bytes.size()) {
            ADD_FAILURE() << "cannot write a test file";
        }
        return file;
    }

private:
    // Works depth first, since RemoveDirectoryW takes only an empty directory: files are deleted
    // and subfolders emptied before the folder itself goes.
    static void removeAll(const std::wstring& folder) {
        WIN32_FIND_DATAW found;
        const HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = found.cFileName;
                // Without this the recursion would enter the same folder or its parent. In a
                // do-while loop, continue goes to the condition, so FindNextFileW still moves on
                // to the next entry.
                if (name == L"." || name == L"..") {
                    continue;
                }
                const std::wstring inner = folder + L"\\" + name;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    removeAll(inner);
                } else {
                    ::DeleteFileW(inner.c_str());
                }
            } while (::FindNextFileW(search, &found));
            ::FindClose(search);
        }
        ::RemoveDirectoryW(folder.c_str());
    }

    // Raised before use, so the first folder of a process ends in 1.
    static inline int count_ = 0;
    std::wstring path_;
};

// Files held in memory, for the many broken variants that need no disk.
using MemoryFiles = testsupport::MemoryFileSource;
using testsupport::put16;
using testsupport::put32;

// The colours of the test picture's quadrants: top left, top right, bottom left, bottom right.
constexpr COLORREF kQuadrants[4] = {RGB(200, 40, 40), RGB(40, 200, 80), RGB(40, 80, 200),
                                    RGB(230, 230, 60)};
// Eight pixels make exactly one byte at 1 bit per pixel, and exactly the eight-pixel literal run
// that the RLE rows use.
constexpr int kSide = 8;

// One BMP variant to generate. A headerSize of 12 means the core header, 40 the plain info header,
// and 108 and 124 the V4 and V5 headers. The masks are read only when compression is BI_BITFIELDS.
struct Format {
    const char* name;
    std::uint16_t bitCount;
    std::uint32_t compression = BI_RGB;
    bool topDown = false;
    std::uint32_t headerSize = 40;
    std::uint32_t masks[3] = {0, 0, 0};  // red, green, blue for bit fields
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const Format& f, std::ostream* os) {
    *os << f.name;
}

// Numbers the quadrants in reading order, with y counted from the top: (5, 2) gives 0 + 1 = 1 and
// (2, 6) gives 2 + 0 = 2.
int quadrantAt(int x, int y) {
    return (y < kSide / 2 ? 0 : 2) + (x < kSide / 2 ? 0 : 1);
}

// One bit per pixel holds two colours: the first on the diagonal from the top left.
int paletteIndex(const Format& f, int quadrant) {
    // Quadrants 0 and 3 share index 0, quadrants 1 and 2 share index 1. expectedColour and the
    // colour table in quadrantBmp rely on the same split.
    if (f.bitCount == 1) {
        return quadrant == 0 || quadrant == 3 ? 0 : 1;
    }
    return quadrant + 1;  // index 0 is left black, so an index read wrong shows
}

// A 1-bit picture can show only the first two quadrant colours, so its bottom right is expected in
// the colour of its top left. Deeper formats keep the four colours apart.
COLORREF expectedColour(const Format& f, int quadrant) {
    return f.bitCount == 1 ? kQuadrants[paletteIndex(f, quadrant) == 0 ? 0 : 1]
                           : kQuadrants[quadrant];
}

// Reads the position and width of the channel from the mask and keeps the top bits of the value.
// With 200 and mask 0x07E0 the shift is 5 and the width 6, so 200 >> 2 = 50 is stored as 50 << 5 =
// 0x0640. The mask must be one unbroken run of one to eight bits below bit 31; with a zero mask
// the first loop would find no bit to stop at.
std::uint32_t packChannel(std::uint8_t value, std::uint32_t mask) {
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) {
        ++shift;
    }
    int bits = 0;
    while (((mask >> (shift + bits)) & 1u) != 0) {
        ++bits;
    }
    return (static_cast<std::uint32_t>(value) >> (8 - bits)) << shift;
}

// Without bit fields, 16 bits mean 5-5-5 and 32 bits mean 8-8-8 with red highest, the layouts
// BI_RGB implies. Bit fields are tested first so that a 32-bit format with masks of its own does
// not fall back to that default.
std::uint32_t packPixel(const Format& f, COLORREF c) {
    std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (f.compression == BI_BITFIELDS) {
        std::copy(std::begin(f.masks), std::end(f.masks), masks);
    } else if (f.bitCount == 32) {
        masks[0] = 0xFF0000;
        masks[1] = 0xFF00;
        masks[2] = 0xFF;
    }
    return packChannel(GetRValue(c), masks[0]) | packChannel(GetGValue(c), masks[1]) |
           packChannel(GetBValue(c), masks[2]);
}

// Encodes one row, where y counts from the top of the picture; quadrantBmp decides which row comes
// next in the file. Uncompressed rows are padded here, while RLE rows return early without padding
// and get their end marker from quadrantBmp.
std::string row(const Format& f, int y) {
    std::string bytes;
    auto index = [&](int x) { return paletteIndex(f, quadrantAt(x, y)); };
    if (f.compression == BI_RLE8 || f.compression == BI_RLE4) {
        const bool eight = f.compression == BI_RLE8;
        // In RLE4 one byte holds two pixels, so the index fills both nibbles: 3 becomes 0x33. RLE8
        // stores the index as it is.
        auto packed = [&](int i) { return static_cast<char>(eight ? i : i << 4 | i); };
        const char l = packed(index(0));
        const char r = packed(index(kSide - 1));
        // Even rows use encoded runs and odd rows a literal run, so one picture takes a decoder
        // through both modes. The count is in pixels in both depths, hence 4 for half a row either
        // way.
        if (y % 2 == 0) {
            return {4, l, 4, r};  // two runs
        }
        // One literal run of eight pixels: a byte or a nibble each.
        const std::size_t half = eight ? 4 : 2;
        // A zero byte followed by a count of three or more starts a literal run, here of eight
        // pixels. The indices take 8 bytes in RLE8 and 4 in RLE4, both even, so the padding to a
        // 16-bit boundary that such runs need does not arise.
        return std::string{0, 8} + std::string(half, l) + std::string(half, r);
    }
    for (int x = 0; x < kSide; ++x) {
        const COLORREF c = kQuadrants[quadrantAt(x, y)];
        switch (f.bitCount) {
            case 1:
                // The leftmost pixel sits in the top bit. The top row has index 0 for x below 4
                // and 1 from there on, which gives the byte 0x0F.
                if (x % 8 == 0) {
                    bytes += '\0';
                }
                bytes.back() = static_cast<char>(bytes.back() | (index(x) << (7 - x % 8)));
                break;
            case 4:
                // An even x opens a new byte with its index in the high nibble and the odd x after
                // it fills the low one. The top row, with indices 1 and 2, becomes 11 11 22 22 in
                // hex.
                if (x % 2 == 0) {
                    bytes += static_cast<char>(index(x) << 4);
                } else {
                    bytes.back() = static_cast<char>(bytes.back() | index(x));
                }
                break;
            case 8:
                bytes += static_cast<char>(index(x));
                break;
            case 24:
                // BMP stores 24-bit pixels as blue, green, red, whereas a COLORREF has red in its
                // lowest byte.
                bytes += {static_cast<char>(GetBValue(c)), static_cast<char>(GetGValue(c)),
                          static_cast<char>(GetRValue(c))};
                break;
            default: {
                const std::uint32_t pixel = packPixel(f, c);
                // 16- and 32-bit pixels arrive here and are written low byte first, as two or four
                // bytes.
                for (int i = 0; i < f.bitCount / 8; ++i) {
                    bytes += static_cast<char>((pixel >> (8 * i)) & 0xFF);
                }
                break;
            }
        }
    }
    // Rows of a BMP start on four-byte boundaries: the single byte of a 1-bit row grows to 4,
    // while the 24 bytes of a 24-bit row stay as they are.
    bytes.resize((bytes.size() + 3) / 4 * 4, '\0');
    return bytes;
}

// An 8x8 BMP file of the four quadrant colours in the given format.
std::string quadrantBmp(const Format& f) {
    // The core header keeps its sides in 16 bits, has no compression field and is followed by
    // three-byte colour entries instead of four-byte ones. The branches on core below cover these
    // differences.
    const bool core = f.headerSize == 12;
    std::string header(f.headerSize, '\0');
    put32(header, 0, f.headerSize);
    if (core) {
        put16(header, 4, kSide);
        put16(header, 6, kSide);
        put16(header, 8, 1);
        put16(header, 10, f.bitCount);
    } else {
        put32(header, 4, kSide);
        // A negative height marks rows stored from the top down. The cast keeps the two's
        // complement bits, so -8 is written as 0xFFFFFFF8.
        put32(header, 8, static_cast<std::uint32_t>(f.topDown ? -kSide : kSide));
        put16(header, 12, 1);
        put16(header, 14, f.bitCount);
        put32(header, 16, f.compression);
    }
    std::string extra;  // masks after a 40-byte header, then the colour table
    if (f.compression == BI_BITFIELDS) {
        // V4 and V5 headers hold the masks inside themselves at offset 40, the very place where
        // they would follow a 40-byte header. The resize therefore makes room for 12 bytes in
        // extra but leaves a header of 108 or 124 bytes at its size.
        std::string& target = f.headerSize == 40 ? extra : header;
        const std::size_t at = f.headerSize == 40 ? 0 : 40;
        target.resize(std::max<std::size_t>(target.size(), at + 12), '\0');
        for (int i = 0; i < 3; ++i) {
            put32(target, at + 4 * static_cast<std::size_t>(i), f.masks[i]);
        }
    }
    if (f.bitCount <= 8) {
        for (int i = 0; i < (1 << f.bitCount); ++i) {
            // At 1 bit the table is just the first two colours. Otherwise entries 1 to 4 hold the
            // quadrants, matching paletteIndex, and the rest are black, up to the full 16 or 256
            // entries.
            const COLORREF c = f.bitCount == 1    ? kQuadrants[i]
                               : i >= 1 && i <= 4 ? kQuadrants[i - 1]
                                                  : 0;
            extra += {static_cast<char>(GetBValue(c)), static_cast<char>(GetGValue(c)),
                      static_cast<char>(GetRValue(c))};
            if (!core) {
                extra += '\0';
            }
        }
    }
    std::string pixels;
    for (int fileRow = 0; fileRow < kSide; ++fileRow) {
        // Rows normally run from the bottom up, so file row 0 is picture row 7; a top-down file
        // keeps the picture's order.
        pixels += row(f, f.topDown ? fileRow : kSide - 1 - fileRow);
        if (f.compression == BI_RLE8 || f.compression == BI_RLE4) {
            // The bytes 0, 0 end a line and 0, 1 end the bitmap, and the last row gets only the
            // latter. The explicit length of 2 is needed because a plain C string would stop at
            // its first zero byte.
            pixels += fileRow + 1 < kSide ? std::string("\0\0", 2) : std::string("\0\1", 2);
        }
    }
    std::string file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    // The pixels start after the 14-byte file header, the info header, and the masks and table.
    // That is 14 + 40 + 1024 = 1078 for the plain 8-bit formats and 54 for plain 24-bit; the tests
    // that patch or cut files depend on both numbers.
    const std::size_t offBits = 14 + header.size() + extra.size();
    put32(file, 2, static_cast<std::uint32_t>(offBits + pixels.size()));
    put32(file, 10, static_cast<std::uint32_t>(offBits));
    return file + header + extra + pixels;
}

// Tests below refer to entries 1, 2, 5, 7 and 8 by index, so new formats belong at the end. The
// names become parts of test names and of file names, so they must be unique and made of letters,
// digits or underscores. RLE entries are bottom-up because the format does not allow compressed
// top-down files.
const Format kFormats[] = {
    {"OneBit", 1},
    {"FourBit", 4},
    {"EightBit", 8},
    {"EightBitCoreHeader", 8, BI_RGB, false, 12},
    {"FourBitRle", 4, BI_RLE4},
    {"EightBitRle", 8, BI_RLE8},
    {"SixteenBit", 16},
    {"SixteenBitFields565", 16, BI_BITFIELDS, false, 40, {0xF800, 0x07E0, 0x001F}},
    {"TwentyFourBit", 24},
    {"TwentyFourBitTopDown", 24, BI_RGB, true},
    {"TwentyFourBitV5", 24, BI_RGB, false, 124},
    {"ThirtyTwoBit", 32},
    {"ThirtyTwoBitFieldsBgr", 32, BI_BITFIELDS, false, 108, {0xFF, 0xFF00, 0xFF0000}},
    {"EightBitTopDown", 8, BI_RGB, true},
    {"SixteenBitFields555V4", 16, BI_BITFIELDS, false, 108, {0x7C00, 0x03E0, 0x001F}},
    {"TwentyFourBitCoreHeader", 24, BI_RGB, false, 12},
    {"ThirtyTwoBitFieldsV5", 32, BI_BITFIELDS, false, 124, {0xFF0000, 0xFF00, 0xFF}},
    {"ThirtyTwoBitTopDown", 32, BI_RGB, true},
};

// ---- painting -------------------------------------------------------------------------------

// A 32-bpp memory canvas filled with magenta, so anything left unpainted shows.
class Canvas {
public:
    static constexpr COLORREF kBackground = RGB(255, 0, 255);

    Canvas(int width, int height) : width_(width), dc_(::CreateCompatibleDC(nullptr)) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // The negative height puts the top row first in memory, so that at() can index with y
        // counted from the top.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap_.reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        // The memory belongs to the bitmap section and stays valid only as long as bitmap_ does.
        // At 32 bits per pixel rows need no padding, so the width is also the distance between
        // rows.
        bits_ = static_cast<const std::uint32_t*>(bits);
        previous_ = ::SelectObject(dc_.get(), bitmap_.get());
        const RECT all{0, 0, width, height};
        const unique_hbrush brush(::CreateSolidBrush(kBackground));
        ::FillRect(dc_.get(), &all, brush.get());
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    // A bitmap cannot be deleted while it is selected into a device context. This body runs before
    // the members are destroyed, and bitmap_, declared after dc_, then goes first.
    ~Canvas() { ::SelectObject(dc_.get(), previous_); }

    HDC dc() const { return dc_.get(); }
    // GDI may batch drawing calls, so they are flushed before the memory is read directly. The
    // coordinates are not checked and must lie within the canvas.
    COLORREF at(int x, int y) const {
        ::GdiFlush();
        const std::uint32_t p = bits_[y * width_ + x];
        // The section holds 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so the channels are taken
        // apart and put together again.
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

private:
    int width_;
    unique_hdc dc_;
    unique_hbitmap bitmap_;
    const std::uint32_t* bits_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

// Colour equality up to the rounding of 5- and 6-bit channels and of halftone smoothing.
::testing::AssertionResult looksLike(COLORREF got, COLORREF want) {
    // As an example, 200 cut to 5 bits is 25, which widens back to about 206, well within the 10
    // allowed here.
    auto close = [](int a, int b) { return std::abs(a - b) <= 10; };
    if (close(GetRValue(got), GetRValue(want)) && close(GetGValue(got), GetGValue(want)) &&
        close(GetBValue(got), GetBValue(want))) {
        return ::testing::AssertionSuccess();
    }
    // The int casts make the stream print numbers, since a BYTE would be written as a character.
    return ::testing::AssertionFailure()
           << "got RGB(" << int{GetRValue(got)} << "," << int{GetGValue(got)} << ","
           << int{GetBValue(got)} << ") want RGB(" << int{GetRValue(want)} << ","
           << int{GetGValue(want)} << "," << int{GetBValue(want)} << ")";
}

// The colour at the middle of each quadrant of the target.
void expectQuadrants(const Canvas& canvas, const RECT& target, const Format& f) {
    const int w = target.right - target.left;
    const int h = target.bottom - target.top;
    for (int q = 0; q < 4; ++q) {
        // Samples lie a quarter of the way in from the edges of the target, far from the borders
        // between quadrants where smoothing mixes colours. For a 32 x 8 target at (4, 2) they are
        // x = 12 and 28, y = 4 and 8.
        const int x = target.left + (q % 2 == 0 ? w / 4 : 3 * w / 4);
        const int y = target.top + (q < 2 ? h / 4 : 3 * h / 4);
        EXPECT_TRUE(looksLike(canvas.at(x, y), expectedColour(f, q))) << "quadrant " << q;
    }
}

// GoogleTest constructs a new fixture for each test, so each format gets an empty folder of its
// own.
class DibPictureFormatTest : public ::testing::TestWithParam<Format> {
protected:
    TempFolder folder;
    Win32FileSource files;
};

TEST_P(DibPictureFormatTest, LoadsFromAFileAndPaintsItsColours) {
    const std::wstring path = folder.write(L"絵 あ.bmp", quadrantBmp(GetParam()));
    const DibPicture picture = DibPicture::load(files, path);
    EXPECT_EQ(picture.width(), kSide);
    EXPECT_EQ(picture.height(), kSide);

    // The target is twice the picture's size, so each source pixel covers 2 x 2 target pixels.
    const Canvas canvas(2 * kSide, 2 * kSide);
    const RECT target{0, 0, 2 * kSide, 2 * kSide};
    picture.draw(canvas.dc(), target);
    expectQuadrants(canvas, target, GetParam());
}

TEST_P(DibPictureFormatTest, FillsTheWholeTargetWithoutKeepingProportions) {
    const std::wstring path = folder.write(L"絵 い.bmp", quadrantBmp(GetParam()));
    const DibPicture picture = DibPicture::load(files, path);

    const Canvas canvas(40, 16);
    const RECT target{4, 2, 36, 10};  // 32 x 8: four times wider, as tall
    picture.draw(canvas.dc(), target);
    expectQuadrants(canvas, target, GetParam());
    // Nothing around the target is touched.
    EXPECT_EQ(canvas.at(3, 6), Canvas::kBackground);
    // The right and bottom edges of a RECT lie outside it, so x = 36 and y = 10 are the first
    // untouched column and row, just as x = 3 and y = 1 are the last ones before the target.
    EXPECT_EQ(canvas.at(36, 6), Canvas::kBackground);
    EXPECT_EQ(canvas.at(20, 1), Canvas::kBackground);
    EXPECT_EQ(canvas.at(20, 10), Canvas::kBackground);
}

INSTANTIATE_TEST_SUITE_P(Formats, DibPictureFormatTest, ::testing::ValuesIn(kFormats),
                         [](const auto& row) { return std::string(row.param.name); });

// The mode and origin set here differ from those of a new device context, so the test fails both
// when draw leaves its own values behind and when it resets the context to the defaults.
TEST(DibPictureTest, DrawingPutsBackTheStretchModeAndBrushOrigin) {
    MemoryFiles files;
    files.files[L"a.bmp"] = quadrantBmp(kFormats[2]);
    const DibPicture picture = DibPicture::load(files, L"a.bmp");
    const Canvas canvas(16, 16);
    ::SetStretchBltMode(canvas.dc(), COLORONCOLOR);
    ::SetBrushOrgEx(canvas.dc(), 3, 5, nullptr);

    picture.draw(canvas.dc(), RECT{0, 0, 16, 16});

    EXPECT_EQ(::GetStretchBltMode(canvas.dc()), COLORONCOLOR);
    POINT origin{};
    ::GetBrushOrgEx(canvas.dc(), &origin);
    EXPECT_EQ(origin.x, 3);
    EXPECT_EQ(origin.y, 5);
}

TEST(DibPictureTest, MovesItsBitmapToTheNewOwner) {
    MemoryFiles files;
    files.files[L"a.bmp"] = quadrantBmp(kFormats[2]);
    DibPicture first = DibPicture::load(files, L"a.bmp");
    DibPicture second = std::move(first);
    EXPECT_EQ(second.width(), kSide);

    // The moved-from picture is drawn first, while the canvas is still bare; after second has been
    // drawn, the background check would tell nothing.
    const Canvas canvas(16, 16);
    const RECT target{0, 0, 16, 16};
    first.draw(canvas.dc(), target);  // the moved-from picture draws nothing
    EXPECT_EQ(canvas.at(4, 4), Canvas::kBackground);
    second.draw(canvas.dc(), target);
    expectQuadrants(canvas, target, kFormats[2]);
}

// The quadrant picture with its bottom right quadrant in the top left one's colour, for the
// uncompressed 8- and 24-bit formats.
std::string withBottomRightRecoloured(const Format& f) {
    std::string bytes = quadrantBmp(f);
    // Two bytes of the offset field are enough, as the pixels of these formats start at 1078 or
    // 54. The casts to unsigned stop a byte of 0x80 or more from being sign-extended into the
    // result.
    const std::size_t pixels =
        static_cast<std::uint8_t>(bytes[10]) | static_cast<std::uint8_t>(bytes[11]) << 8;
    const std::size_t pixelBytes = f.bitCount / 8;
    const std::size_t stride = (kSide * pixelBytes + 3) / 4 * 4;
    // File rows 0 to 3 are picture rows 7 to 4, so together with x from 4 to 7 only the bottom
    // right quadrant changes.
    for (int fileRow = 0; fileRow < kSide / 2; ++fileRow) {  // bottom-up: the lower half
        for (int x = kSide / 2; x < kSide; ++x) {
            const std::size_t at = pixels + static_cast<std::size_t>(fileRow) * stride +
                                   static_cast<std::size_t>(x) * pixelBytes;
            if (f.bitCount == 8) {
                bytes[at] = static_cast<char>(paletteIndex(f, 0));
            } else {
                bytes[at] = static_cast<char>(GetBValue(kQuadrants[0]));
                bytes[at + 1] = static_cast<char>(GetGValue(kQuadrants[0]));
                bytes[at + 2] = static_cast<char>(GetRValue(kQuadrants[0]));
            }
        }
    }
    return bytes;
}

// Drawing with a second picture given as already shown may limit itself to the pixels that differ.
// A mark placed where both pictures agree makes this visible: it survives a partial repaint and
// disappears under a full one.
TEST(DibPictureTest, DrawingOverTheShownPicturePaintsWhereTheyDiffer) {
    struct Case {
        const char* name;
        bool samePicture;     // the new picture is the shown one again
        bool shownElsewhere;  // the shown one was drawn last at another size
        // The shown picture is then a default-constructed DibPicture without a bitmap, and drawing
        // it leaves the canvas as it was.
        bool nothingShown;
        bool markLeft;  // a mark put on the target where both agree stays
    };
    // The mark stays only when the shown picture was last drawn at this very target size. If it
    // was last drawn at another size, or there is none, what the target holds is not known to
    // match it, and the whole target has to be painted.
    const Case cases[] = {
        {"OneQuadrantDiffers", false, false, false, true},
        {"TheSamePicture", true, false, false, true},
        {"ShownAtAnotherSize", false, true, false, false},
        {"NothingShown", false, false, true, false},
    };
    for (const Format& f : {kFormats[2], kFormats[8]}) {  // 8 bpp through its table, 24 bpp
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.name) + " " + c.name);
            MemoryFiles files;
            files.files[L"shown.bmp"] = quadrantBmp(f);
            files.files[L"next.bmp"] =
                c.samePicture ? quadrantBmp(f) : withBottomRightRecoloured(f);
            const DibPicture shown =
                c.nothingShown ? DibPicture() : DibPicture::load(files, L"shown.bmp");
            const DibPicture next = DibPicture::load(files, L"next.bmp");
            const Canvas canvas(2 * kSide, 2 * kSide);
            const RECT target{0, 0, 2 * kSide, 2 * kSide};
            shown.draw(canvas.dc(), target);
            if (c.shownElsewhere) {
                shown.draw(canvas.dc(), RECT{0, 0, kSide, kSide});  // drawn last at another size
            }
            // Neither a quadrant colour nor the background, so an exact match can only come from
            // this mark. Target pixel (3, 3) corresponds to source pixel (1, 1), away from the
            // changed quadrant, which begins at (8, 8) in the target.
            constexpr COLORREF kMark = RGB(1, 2, 3);
            ::SetPixel(canvas.dc(), 3, 3, kMark);  // top left quadrant, the same in both
            ::GdiFlush();

            next.draw(canvas.dc(), target, shown);

            EXPECT_EQ(canvas.at(3, 3) == kMark, c.markLeft);
            // (12, 12) is the middle of the bottom right quadrant, which holds the top left colour
            // in the recoloured picture. (12, 4), checked next, lies in the top right, where both
            // pictures agree.
            EXPECT_TRUE(looksLike(canvas.at(3 * kSide / 2, 3 * kSide / 2),
                                  c.samePicture ? expectedColour(f, 3) : expectedColour(f, 0)))
                << "the bottom right quadrant shows the new picture";
            EXPECT_TRUE(looksLike(canvas.at(3 * kSide / 2, kSide / 2), expectedColour(f, 1)));
        }
    }
}

TEST(DibPictureTest, PaintingWhereTheyDifferLeavesWhatDrawingWholeWould) {
    // The target pixels next to a changed source pixel take part of it too, shrinking and
    // enlarging alike: the region painted reaches them all.
    const SIZE sizes[] = {{11, 5}, {5, 13}, {16, 16}, {kSide, kSide}};
    for (const Format& f : {kFormats[2], kFormats[8]}) {
        // The sizes cover enlarging one way while shrinking the other, 11 x 5 and 5 x 13, an exact
        // doubling, and the picture's own size, where no smoothing takes part.
        for (const SIZE size : sizes) {
            SCOPED_TRACE(std::string(f.name) + " " + std::to_string(size.cx) + "x" +
                         std::to_string(size.cy));
            MemoryFiles files;
            files.files[L"shown.bmp"] = quadrantBmp(f);
            files.files[L"next.bmp"] = withBottomRightRecoloured(f);
            const DibPicture shown = DibPicture::load(files, L"shown.bmp");
            const DibPicture next = DibPicture::load(files, L"next.bmp");
            const RECT target{0, 0, size.cx, size.cy};
            const Canvas over(size.cx, size.cy);
            shown.draw(over.dc(), target);
            next.draw(over.dc(), target, shown);
            const Canvas whole(size.cx, size.cy);
            next.draw(whole.dc(), target);
            for (int y = 0; y < size.cy; ++y) {
                for (int x = 0; x < size.cx; ++x) {
                    // The comparison is exact, without the tolerance of looksLike: both canvases
                    // receive the same picture by the same stretching, so a pixel that differs at
                    // all was missed by the partial repaint.
                    ASSERT_EQ(over.at(x, y), whole.at(x, y)) << x << "," << y;
                }
            }
        }
    }
}

TEST(DibPictureTest, ARecycledPictureLendsOnlyItsMemory) {
    // An 8x8 RLE picture of the top left colour whose top row ends after four pixels: the
    // other four are left out and show black, as in a fresh bitmap.
    std::string partial = quadrantBmp(kFormats[5]).substr(0, 14 + 40 + 256 * 4);
    // The rows go from the bottom up, so these seven full runs of eight, each closed by an end of
    // line, are picture rows 7 to 1.
    for (int fileRow = 0; fileRow < kSide - 1; ++fileRow) {
        partial += std::string{8, static_cast<char>(paletteIndex(kFormats[5], 0)), 0, 0};
    }
    // The top row comes last in the file: a run of four and then the end of the bitmap, which
    // leaves x = 4 to 7 of row 0 without data.
    partial += std::string{4, static_cast<char>(paletteIndex(kFormats[5], 0)), 0, 1};
    // The same with a table of 256 colours none of which is black.
    std::string noBlack = partial;
    for (std::size_t entry = 0; entry < 256; ++entry) {
        const std::size_t at = 14 + 40 + entry * 4;
        // Only blue, green and red are compared and replaced, not the fourth byte of the entry.
        // Entry 0 turns white with the others, so pixels that merely stayed at index 0 would show
        // white instead of the black expected below.
        if (noBlack[at] == 0 && noBlack[at + 1] == 0 && noBlack[at + 2] == 0) {
            noBlack.replace(at, 3, "\xff\xff\xff");
        }
    }
    struct Case {
        const char* name;
        std::string recycled;  // empty: nothing to recycle
    };
    // The recycled picture has the same layout, a different depth or the very same content. If its
    // old pixels stayed in the memory, the quadrant pictures would show their own top right colour
    // at (6, 0), where black is expected.
    const Case cases[] = {
        {"Nothing", ""},
        {"TheSameSizeAndDepth", quadrantBmp(kFormats[2])},
        {"AnotherDepth", quadrantBmp(kFormats[8])},
        {"TheSamePictureAgain", partial},
    };
    for (const Case& c : cases) {
        for (const std::string& file : {partial, noBlack}) {
            SCOPED_TRACE(std::string(c.name) + (file == partial ? "" : " without black"));
            MemoryFiles files;
            files.files[L"partial.bmp"] = file;
            files.files[L"recycled.bmp"] = c.recycled;
            DibPicture recycled =
                c.recycled.empty() ? DibPicture() : DibPicture::load(files, L"recycled.bmp");
            // The recycled picture is handed over by move and not used again; picture must come
            // out the same as when there was nothing to recycle.
            const DibPicture picture = DibPicture::load(files, L"partial.bmp", std::move(recycled));
            EXPECT_EQ(picture.width(), kSide);
            const Canvas canvas(kSide, kSide);
            picture.draw(canvas.dc(), RECT{0, 0, kSide, kSide});
            // An exact comparison, since the left-out pixels must be pure black. (1, 0) lies in
            // the part of the top row that has data, and (6, 7) in a full row.
            EXPECT_EQ(canvas.at(6, 0), RGB(0, 0, 0)) << "left out";
            EXPECT_TRUE(looksLike(canvas.at(1, 0), kQuadrants[0]));
            EXPECT_TRUE(looksLike(canvas.at(6, 7), kQuadrants[0]));
        }
    }
}

TEST(DibPictureTest, AColourPictureDecodesIntoTheMemoryOfAnyOther) {
    // The picture before last, of any kind or size, lends what memory it has; the colours are
    // the new file's.
    const Format& rgb24 = kFormats[8];
    const Format& rgb16 = kFormats[7];
    MemoryFiles files;
    files.files[L"rgb24.bmp"] = quadrantBmp(rgb24);
    files.files[L"rgb16.bmp"] = quadrantBmp(rgb16);
    files.files[L"indexed.bmp"] = quadrantBmp(kFormats[2]);
    files.files[L"gdi.bmp"] = quadrantBmp(kFormats[1]);
    files.files[L"other colours.bmp"] = withBottomRightRecoloured(rgb24);
    // Sixteen pixels a side, four times as many as the pictures decoded after it, so its memory
    // does not match theirs in size.
    testsupport::BmpBuilder larger;
    larger.width = 2 * kSide;
    larger.height = 2 * kSide;
    larger.bitCount = 24;
    files.files[L"larger.bmp"] = larger.build();
    for (const wchar_t* recycled : {L"rgb24.bmp", L"rgb16.bmp", L"indexed.bmp", L"gdi.bmp",
                                    L"other colours.bmp", L"larger.bmp"}) {
        for (const Format* f : {&rgb24, &rgb16}) {
            SCOPED_TRACE(std::string(f->name) + " after " +
                         std::string(recycled, recycled + std::wcslen(recycled)));
            // Loaded afresh for each format, because the load below takes it by move.
            DibPicture before = DibPicture::load(files, recycled);
            const Canvas canvas(kSide, kSide);
            // The old picture stays on the canvas until the new one is painted. After the one with
            // other colours, a second draw that did nothing would leave the bottom right quadrant
            // wrong.
            before.draw(canvas.dc(), RECT{0, 0, kSide, kSide});
            const DibPicture picture = DibPicture::load(
                files, f == &rgb24 ? L"rgb24.bmp" : L"rgb16.bmp", std::move(before));
            picture.draw(canvas.dc(), RECT{0, 0, kSide, kSide});
            expectQuadrants(canvas, RECT{0, 0, kSide, kSide}, *f);
        }
    }
}

// ---- pixels as other decoders give them -----------------------------------------------------

// The canvas's pixels as 0x00RRGGBB, top row first.
std::vector<std::uint32_t> pixelsOf(const Canvas& canvas, int width, int height) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF c = canvas.at(x, y);
            pixels.push_back(static_cast<std::uint32_t>(GetRValue(c)) << 16 |
                             static_cast<std::uint32_t>(GetGValue(c)) << 8 | GetBValue(c));
        }
    }
    return pixels;
}

// The file drawn at its own size by the system's decoder, from the file's own headers.
void drawWithTheSystem(const std::string& file, HDC dc, int width, int height) {
    // As in withBottomRightRecoloured, the low two bytes of the pixel offset are enough for the
    // small headers used here.
    const std::size_t pixels = static_cast<std::uint8_t>(file[10]) |
                               static_cast<std::size_t>(static_cast<std::uint8_t>(file[11])) << 8;
    // Everything between the 14-byte file header and the pixels is copied, so masks and colour
    // table follow the info header just as they do in the file. The size is rounded up to whole
    // 32-bit words: the 12-byte core header takes 3 and a plain 40-byte one takes 10.
    std::vector<std::uint32_t> headers((pixels - 14 + 3) / 4);  // aligned as GDI wants
    std::memcpy(headers.data(), file.data() + 14, pixels - 14);
    const std::string bits = file.substr(pixels);
    ::StretchDIBits(dc, 0, 0, width, height, 0, 0, width, height, bits.data(),
                    reinterpret_cast<const BITMAPINFO*>(headers.data()), DIB_RGB_COLORS, SRCCOPY);
}

// Whether two pictures' pixels differ by at most tolerance in every channel; the first pixel
// that differs more, when not.
::testing::AssertionResult alike(const std::vector<std::uint32_t>& got,
                                 const std::vector<std::uint32_t>& want, int width, int tolerance) {
    // Checked first, since the loop below indexes want by positions in got.
    if (got.size() != want.size()) {
        return ::testing::AssertionFailure() << got.size() << " pixels, want " << want.size();
    }
    // The index is turned back into coordinates for the message: in a picture 8 wide, pixel 10 is
    // reported as 2,1.
    for (std::size_t i = 0; i < got.size(); ++i) {
        for (const int shift : {16, 8, 0}) {
            const int a = static_cast<int>((got[i] >> shift) & 0xFF);
            const int b = static_cast<int>((want[i] >> shift) & 0xFF);
            if (std::abs(a - b) > tolerance) {
                return ::testing::AssertionFailure()
                       << "pixel " << i % static_cast<std::size_t>(width) << ","
                       << i / static_cast<std::size_t>(width) << ": " << std::hex << got[i]
                       << " want " << want[i];
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(DibPictureTest, PaintsAtItsSizeThePixelsTheSystemDecodes) {
    // The core decodes pictures of 16 bits and more itself. 5 and 6 bits a channel widen to 8
    // by rounding, where a system may shift and repeat the top bits instead.
    for (const Format& f : kFormats) {
        if (f.bitCount < 16) {
            continue;
        }
        SCOPED_TRACE(f.name);
        MemoryFiles files;
        files.files[L"a.bmp"] = quadrantBmp(f);
        const DibPicture picture = DibPicture::load(files, L"a.bmp");
        const Canvas ours(kSide, kSide);
        picture.draw(ours.dc(), RECT{0, 0, kSide, kSide});
        const Canvas system(kSide, kSide);
        drawWithTheSystem(files.files[L"a.bmp"], system.dc(), kSide, kSide);
        // The largest gap between the two ways of widening is 7, at full intensity: a 5-bit 31
        // becomes 255 by rounding but 248 by a plain shift. The 24- and 32-bit formats lose
        // nothing and must match exactly.
        EXPECT_TRUE(alike(pixelsOf(ours, kSide, kSide), pixelsOf(system, kSide, kSide), kSide,
                          f.bitCount == 16 ? 7 : 0));
    }
}

TEST(DibPictureTest, PaintsAtTheirSizeThePixelsTheirWriterDecodes) {
#ifndef HONOKAZE_WRITER_PICTURES
    GTEST_SKIP() << "built without ImageMagick's convert";
#else
    // The files the core tests read (tests/core/WriterPicturesTest.cpp), here through GDI too
    // for 1 and 4 bits a pixel.
    const char* const names[] = {
        "rle8-722x9",    "rle8-37x23",     "rle8-38x23",      "rle8-39x23",      "rle8-40x23",
        "rle8-v5-37x23", "palette8-37x23", "palette4-37x23",  "palette1-37x23",  "core8-37x23",
        "rgb24-37x23",   "rgb24-v5-37x23", "argb32-v5-37x23", "rgb565-v5-37x23", "rgb555-v5-37x23"};
    const std::string folder = HONOKAZE_WRITER_PICTURES;
    const Win32FileSource files;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Widens each char on its own, which is right only for ASCII, so the configured folder has
        // to have a plain ASCII path.
        std::wstring base(folder.begin(), folder.end());
        base += L"\\" + std::wstring(name, name + std::strlen(name));
        std::replace(base.begin(), base.end(), L'/', L'\\');
        const std::string file = files.readAll(base + L".bmp");
        const std::string reference = files.readAll(base + L".rgb");  // R, G, B, top row first
        const DibPicture picture = DibPicture::load(files, base + L".bmp");
        const int w = picture.width();
        const int h = picture.height();
        std::vector<std::uint32_t> want;
        // Takes whole triples only. A reference file cut short therefore gives too few pixels,
        // which alike reports as a difference in size.
        for (std::size_t i = 0; i + 2 < reference.size(); i += 3) {
            want.push_back(
                static_cast<std::uint32_t>(static_cast<std::uint8_t>(reference[i])) << 16 |
                static_cast<std::uint32_t>(static_cast<std::uint8_t>(reference[i + 1])) << 8 |
                static_cast<std::uint8_t>(reference[i + 2]));
        }
        const Canvas ours(w, h);
        picture.draw(ours.dc(), RECT{0, 0, w, h});
        // Matches rgb565 and rgb555 but not rgb24. Only these two carry channels of less than 8
        // bits, where two decoders may round differently by one step.
        const int tolerance = std::strstr(name, "rgb5") != nullptr ? 1 : 0;
        EXPECT_TRUE(alike(pixelsOf(ours, w, h), want, w, tolerance));
        // The system's own decoding is held against the same reference, so a failure here points
        // to the test data or the system and not to DibPicture. Its tolerance leaves room for a
        // plain shift of 5-bit channels.
        const Canvas system(w, h);
        drawWithTheSystem(file, system.dc(), w, h);
        EXPECT_TRUE(alike(pixelsOf(system, w, h), want, w, 7)) << "the system's decoding";
    }
#endif
}

// ---- broken files ---------------------------------------------------------------------------

struct BrokenFile {
    const char* name;
    // Runs inside the test that uses it, so a file is built only when its case is executed.
    std::function<std::string()> make;
    BmpFault fault;
};

void PrintTo(const BrokenFile& c, std::ostream* os) {
    *os << c.name;
}

// Takes the bytes by value, so the caller's file stays whole. It replaces four bytes, low byte
// first, so a 16-bit field is patched together with its neighbour.
std::string patched(std::string bytes, std::size_t at, std::uint32_t value) {
    put32(bytes, at, value);
    return bytes;
}

// Offsets count from the start of the file: 10 is the pixel offset, 18 and 22 the sides, 26 planes
// with bit count, 30 the compression. 0x00180000 at 26 thus sets planes to 0 and keeps 24 bits.
// The cut at 100 falls among pixels starting at 54, the cut at 300 in the table between 54 and
// 1078. At 1078 the compressed data starts, and 0x00010109 puts a run of nine pixels into a row of
// eight.
const BrokenFile kBrokenFiles[] = {
    {"Text", [] { return std::string("あ\r\nい\r\n"); }, BmpFault::NotBmp},
    {"Empty", [] { return std::string(); }, BmpFault::Empty},
    {"CutInThePixels", [] { return quadrantBmp(kFormats[8]).substr(0, 100); }, BmpFault::Truncated},
    {"CutInThePalette", [] { return quadrantBmp(kFormats[2]).substr(0, 300); },
     BmpFault::Truncated},
    {"PixelOffsetPastTheEnd", [] { return patched(quadrantBmp(kFormats[8]), 10, 1u << 30); },
     BmpFault::Truncated},
    {"PlanesZero", [] { return patched(quadrantBmp(kFormats[8]), 26, 0x00180000); },
     BmpFault::BadHeader},
    {"HugeSides", [] { return patched(patched(quadrantBmp(kFormats[8]), 18, 40000), 22, 40000); },
     BmpFault::TooLarge},
    {"RlePastTheRow", [] { return patched(quadrantBmp(kFormats[5]), 1078, 0x00010109); },
     BmpFault::BadCompressedData},
    {"RleWithoutEnd",
     [] {
         // The last two bytes are the end-of-bitmap marker; the rows before it remain complete.
         std::string bytes = quadrantBmp(kFormats[5]);
         return bytes.substr(0, bytes.size() - 2);
     },
     BmpFault::BadCompressedData},
    {"Png", [] { return patched(quadrantBmp(kFormats[8]), 30, 5); }, BmpFault::Unsupported},
};

class BrokenPictureTest : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenPictureTest, IsRefusedNamingTheFile) {
    const TempFolder folder;
    const Win32FileSource files;
    const std::wstring path = folder.write(L"壊れた 絵.bmp", GetParam().make());
    // Both halves of the error count: the words must be those BmpInspector gives for the expected
    // fault, and the path the one that was asked for. An exception of another type is not caught
    // here and fails the test through GoogleTest.
    try {
        (void)DibPicture::load(files, path);
        FAIL() << "loaded";
    } catch (const AppError& error) {
        EXPECT_EQ(error.fault(), BmpInspector::describe(GetParam().fault));
        EXPECT_EQ(error.file(), path);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenPictureTest, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(DibPictureTest, EveryCutOfEveryFormatIsRefusedWithoutCrashing) {
    MemoryFiles files;
    for (const Format& f : kFormats) {
        // The cuts run from an empty file to one that lacks only its last byte. At 1 bit that byte
        // is just row padding, and in RLE it is half of the end marker, yet both must be refused,
        // and with an AppError rather than another exception.
        const std::string whole = quadrantBmp(f);
        for (std::size_t length = 0; length < whole.size(); ++length) {
            files.files[L"cut.bmp"] = whole.substr(0, length);
            EXPECT_THROW((void)DibPicture::load(files, L"cut.bmp"), AppError)
                << f.name << " cut at " << length;
        }
    }
}

// ---- GDI objects ----------------------------------------------------------------------------

TEST(DibPictureTest, LoadingAndPaintingAgainAndAgainKeepsNoGdiObject) {
    const TempFolder folder;
    const Win32FileSource files;
    std::vector<std::wstring> paths;
    for (const Format& f : kFormats) {
        paths.push_back(folder.write(std::wstring(f.name, f.name + std::strlen(f.name)) + L".bmp",
                                     quadrantBmp(f)));
    }
    // This cut file and the missing one after it make load throw in each round, so that objects
    // made before a failure are counted too.
    paths.push_back(folder.write(L"壊れた.bmp", quadrantBmp(kFormats[8]).substr(0, 100)));
    paths.push_back(folder / L"ない.bmp");
    const Canvas canvas(64, 48);
    const RECT target{0, 0, 64, 48};
    // Once so that objects GDI makes on first use exist before counting.
    DibPicture::load(files, paths.front()).draw(canvas.dc(), target);

    const DWORD before = testsupport::LiveObjects::gdi();
    {
        // The count sees a single object.
        const unique_hbrush brush(::CreateSolidBrush(RGB(1, 2, 3)));
        ASSERT_EQ(testsupport::LiveObjects::gdi(), before + 1);
    }
    // There are 18 formats and 2 failing paths, so 30 rounds make 600 loads, 540 of them painted.
    // A single object kept per load would add up to hundreds. The canvas exists at both counts and
    // so does not affect the comparison.
    for (int round = 0; round < 30; ++round) {
        for (const std::wstring& path : paths) {
            try {
                DibPicture::load(files, path).draw(canvas.dc(), target);
            } catch (const AppError&) {
            }
        }
    }
    EXPECT_EQ(testsupport::LiveObjects::gdi(), before);
}

// ---- Win32FileSource ------------------------------------------------------------------------

class Win32FileSourceTest : public ::testing::Test {
protected:
    // Returns the words of the fault and checks the reported path along the way. When the read
    // succeeds it returns a text that no fault uses, so the caller's comparison fails with a
    // readable message.
    std::wstring faultReading(const std::wstring& path) const {
        try {
            (void)files.readAll(path);
        } catch (const AppError& error) {
            EXPECT_EQ(error.file(), path);
            return error.fault();
        }
        return L"(read)";
    }

    TempFolder folder;
    Win32FileSource files;
};

TEST_F(Win32FileSourceTest, ReadsEveryByteAsItStands) {
    // The length is given because a NUL is among the bytes. A line end, 0x1A and bytes above 0x7F
    // are there as well, which a read in text mode or a conversion of characters could change.
    const std::string bytes("BM\0\r\n\x1a\xff\x91\xe8 end", 13);
    EXPECT_EQ(files.readAll(folder.write(L"題 データ.bmp", bytes)), bytes);
    // An empty file is read as an empty string and is not an error at this level, although as a
    // picture it is refused.
    EXPECT_EQ(files.readAll(folder.write(L"空.fuda", "")), "");
}

TEST_F(Win32FileSourceTest, HandsTheSameBytesOverInPieces) {
    // Past one piece of a mebibyte, with a line end across the pieces' border.
    std::string bytes((1u << 20) - 1, 'a');
    // The carriage return is byte 1,048,576, the last of the first piece, and the line feed opens
    // the second. The remaining four bytes fit in that second piece, hence the count of 2.
    bytes += "\r\nend";
    const std::wstring path = folder.write(L"長い.fuda", bytes);
    std::string pieces;
    std::size_t count = 0;
    files.readPieces(path, [&](std::string_view piece) {
        pieces += piece;
        ++count;
    });
    EXPECT_EQ(pieces, bytes);
    EXPECT_EQ(count, 2u);
    // Opening a folder must fail with a cause of its own, so that the user is not told that the
    // file is missing.
    ASSERT_TRUE(::CreateDirectoryW((folder / L"フォルダー.fuda").c_str(), nullptr));
    try {
        files.readPieces(folder / L"フォルダー.fuda", [](std::string_view) {});
        ADD_FAILURE() << "a folder read as a file";
    } catch (const FileError& error) {
        EXPECT_EQ(error.cause(), FileFault::NotAFile);
    }
}

TEST_F(Win32FileSourceTest, ReadsAFileOthersHaveOpenForReading) {
    const std::wstring path = folder.write(L"開いた.bmp", "BM");
    // This handle only reads and lets others read, write and delete, so nothing stands in the way
    // of a second open while it is held.
    const unique_hfile other(::CreateFileW(path.c_str(), GENERIC_READ,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(other);
    EXPECT_EQ(files.readAll(path), "BM");
}

TEST_F(Win32FileSourceTest, TellsAMissingFileFromAMissingFolder) {
    EXPECT_EQ(faultReading(folder / L"ない.bmp"), L"ファイルが見つかりません。");
    // Here the last folder in the path is missing and not just the file, which Windows reports by
    // a different error code.
    EXPECT_EQ(faultReading(folder / L"ないフォルダー\\あ.bmp"), L"フォルダーが見つかりません。");
    // A folder where the file should be: something by that name is there, but no file.
    ASSERT_TRUE(::CreateDirectoryW((folder / L"フォルダー.bmp").c_str(), nullptr));
    EXPECT_EQ(faultReading(folder / L"フォルダー.bmp"), Messages::kNotAFile);
}

TEST_F(Win32FileSourceTest, TellsANameTooLongForTheSystem) {
    // The name has 304 characters, above the 255 that a single path component may have.
    EXPECT_EQ(faultReading(folder / (std::wstring(300, L'x') + L".bmp")),
              L"ファイル名が長すぎます。");
}

TEST_F(Win32FileSourceTest, RefusesDevicesAndFilesLockedByOthers) {
    // NUL can be opened like a file but is a device and has no contents to load.
    EXPECT_EQ(faultReading(L"NUL"), L"ファイルを読み込めません。");
    const std::wstring path = folder.write(L"使用中.bmp", "BM");
    // A share mode of 0 makes further opens fail for as long as this handle lives, so it has to
    // stay in scope until the read has been tried.
    const unique_hfile locked(
        ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(locked);
    EXPECT_EQ(faultReading(path), L"ファイルを読み込めません。");
}

TEST_F(Win32FileSourceTest, RefusesFilesOverTheLimitBeforeReadingThem) {
    // Sized without writing, so the test stays quick.
    auto sized = [&](const std::wstring& name, LONGLONG size) {
        const std::wstring path = folder / name;
        // Opened without sharing, so the handle must be closed before the file is read; that
        // happens when the lambda returns the path.
        const unique_hfile file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr,
                                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        LARGE_INTEGER at;
        at.QuadPart = size;
        // Moving the pointer past the end and setting the end of file there gives the file its
        // size without writing its contents.
        EXPECT_TRUE(::SetFilePointerEx(file.get(), at, nullptr, FILE_BEGIN));
        EXPECT_TRUE(::SetEndOfFile(file.get()));
        return path;
    };
    const LONGLONG limit = static_cast<LONGLONG>(FileSource::kMaxFileBytes);
    // The limit itself is allowed: one byte more is refused, while a file of exactly kMaxFileBytes
    // is read in full just below.
    EXPECT_EQ(faultReading(sized(L"大きい.bmp", limit + 1)), L"ファイルが大きすぎます。");
    EXPECT_EQ(files.readAll(sized(L"限度.bmp", limit)).size(), FileSource::kMaxFileBytes);
}

struct ErrorCase {
    DWORD error;
    const wchar_t* fault;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << "error " << c.error;
}

class FileFaultTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(FileFaultTest, NamesTheCauseInWords) {
    // Goes through both steps, from system error code to fault and from fault to words. Several
    // codes share a wording on purpose of the table: an invalid name reads like a missing file,
    // and a bad drive or network path like a missing folder.
    EXPECT_EQ(FileError::describe(Win32FileSource::faultFor(GetParam().error)), GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, FileFaultTest,
    ::testing::Values(ErrorCase{ERROR_FILE_NOT_FOUND, L"ファイルが見つかりません。"},
                      ErrorCase{ERROR_INVALID_NAME, L"ファイルが見つかりません。"},
                      ErrorCase{ERROR_PATH_NOT_FOUND, L"フォルダーが見つかりません。"},
                      ErrorCase{ERROR_BAD_NETPATH, L"フォルダーが見つかりません。"},
                      ErrorCase{ERROR_INVALID_DRIVE, L"フォルダーが見つかりません。"},
                      ErrorCase{ERROR_ACCESS_DENIED, L"ファイルを読み込む権限がありません。"},
                      ErrorCase{ERROR_SHARING_VIOLATION, L"ファイルを読み込めません。"},
                      ErrorCase{ERROR_CRC, L"ファイルを読み込めません。"},
                      ErrorCase{ERROR_FILENAME_EXCED_RANGE, L"ファイル名が長すぎます。"}));

// Unlike faultFor, openFault also gets the path, so it can tell a name that is too long even when
// the error code does not say so.
std::wstring openFaultText(DWORD error, std::wstring_view path) {
    return FileError::describe(Win32FileSource::openFault(error, path));
}

TEST(OpenFaultTest, TellsANameTooLongForTheSystemWhateverTheErrorSays) {
    // The name is 256 + 4 = 260 characters, above the limit of 255 for one component, although the
    // folders before it are short.
    const std::wstring longName = L"C:\\k\\50\\" + std::wstring(256, L'x') + L".bmp";
    // No component is too long here, but the whole path has 3 + 130 + 1 + 130 + 1 + 5 = 270
    // characters, above MAX_PATH, which is 260.
    const std::wstring longPath =
        L"C:\\" + std::wstring(130, L'd') + L"\\" + std::wstring(130, L'd') + L"\\a.bmp";
    for (const DWORD error : {ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_INVALID_NAME}) {
        EXPECT_EQ(openFaultText(error, longName), L"ファイル名が長すぎます。") << error;
    }
    EXPECT_EQ(openFaultText(ERROR_PATH_NOT_FOUND, longPath), L"ファイル名が長すぎます。");
    // A long path the system opens, as Wine does, and a name of 255 characters are found or not.
    EXPECT_EQ(openFaultText(ERROR_FILE_NOT_FOUND, longPath), L"ファイルが見つかりません。");
    // 251 + 4 = 255 characters is the longest name still allowed, so the invalid-name error keeps
    // its usual wording.
    EXPECT_EQ(openFaultText(ERROR_INVALID_NAME, L"C:\\k\\50\\" + std::wstring(251, L'x') + L".bmp"),
              L"ファイルが見つかりません。");
    // A short name with a forbidden character gives the same error code as an overlong one; it
    // must not be called too long.
    EXPECT_EQ(openFaultText(ERROR_INVALID_NAME, L"C:\\k\\50\\a<b.bmp"),
              L"ファイルが見つかりません。");
}

// ---- Cp932Decoder ---------------------------------------------------------------------------

struct TextCase {
    const char* name;
    std::string bytes;
    const wchar_t* text;  // nullptr: refused
    std::size_t length;   // of text, which may hold a NUL
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class Cp932DecoderTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(Cp932DecoderTest, ConvertsValidBytesAndRefusesOthers) {
    const std::optional<std::wstring> text = Cp932Decoder().decode(GetParam().bytes);
    // A refusal is an empty optional, which differs from the empty string that empty input gives.
    if (GetParam().text == nullptr) {
        EXPECT_FALSE(text.has_value());
    } else {
        ASSERT_TRUE(text.has_value());
        // Built with the explicit length, since a NUL inside the expected text would otherwise end
        // it early and hide whatever follows.
        EXPECT_EQ(*text, std::wstring(GetParam().text, GetParam().length));
    }
}

// Lengths count UTF-16 units and not bytes: the Mixed case has 12 bytes but 10 characters, as its
// two kanji and kana take two bytes each, while half-width kana take one. The refused cases hold a
// lead byte with nothing after it, or followed by 0x7F or a space, neither of which can be a
// second byte in CP932.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cp932DecoderTest,
    ::testing::Values(TextCase{"Empty", "", L"", 0}, TextCase{"Ascii", "007.fuda", L"007.fuda", 8},
                      TextCase{"Kanji", "\x91\xE8", L"題", 1},
                      TextCase{"Mixed", "50\\\x82\xA0 \x91\xE8.bmp", L"50\\あ 題.bmp", 10},
                      TextCase{"HalfWidthKana", "\xB1\xB2\xDF", L"ｱｲﾟ", 3},
                      TextCase{"FullWidthDigit", "\x82\x58", L"９", 1},
                      TextCase{"NulKept", std::string("a\0b", 3), L"a\0b", 3},
                      TextCase{"LeadByteAtTheEnd", "abc\x93", nullptr, 0},
                      TextCase{"BadTrailByte", "\x81\x7F", nullptr, 0},
                      TextCase{"LeadByteThenSpace", "\x93 ", nullptr, 0}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace honokaze::win32
