#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace honokaze::testsupport {

// BMP files the way other programs write them, sound but unusual, and broken in the ways an
// installation gets broken: cut short, a bad header, absurd sizes, bad RLE data.
class PictureFiles {
public:
    // 16 bits per pixel with bit fields 5-6-5, one colour.
    static std::string bitfields565(COLORREF colour, int width, int height);
    // RLE4, one colour in runs of at most 254 pixels per row.
    static std::string rle4(COLORREF colour, int width, int height);
    // RLE8, one colour in runs over each row's padding too, as some writers encode it.
    static std::string rle8IntoThePadding(COLORREF colour, int width, int height);
    // 24 bits per pixel, one colour.
    static std::string rgb24(COLORREF colour, int width, int height);
    // 32 bits per pixel with bit fields and an alpha mask after the header, one colour whose
    // alpha falls from opaque to clear across each row.
    static std::string argb32(COLORREF colour, int width, int height);
    // RLE8 whose first run paints past the end of the row.
    static std::string runPastTheRow();
    // A 24-bit picture whose header claims width x height pixels but holds a single row of 4.
    static std::string claimingSize(int width, int height);
    // A 24-bit picture whose header size is one no BMP has.
    static std::string badHeaderSize();
    static std::string cut(const std::string& bytes, std::size_t length) {
        return bytes.substr(0, length);
    }

private:
    // File header and 40-byte info header; the pixels start after the extra bytes given.
    static std::string headers(int width, int height, std::uint16_t bitCount,
                               std::uint32_t compression, std::uint32_t colorsUsed,
                               std::uint32_t extraBytes, std::uint32_t pixelBytes);
};

}  // namespace honokaze::testsupport
