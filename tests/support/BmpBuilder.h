#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace honokaze::testsupport {

inline void put16(std::string& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

inline void put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    put16(bytes, at, value & 0xFFFF);
    put16(bytes, at + 2, value >> 16);
}

inline std::string rle(std::initializer_list<int> codes) {
    std::string bytes;
    for (const int code : codes) {
        bytes += static_cast<char>(code);
    }
    return bytes;
}

// A BMP file laid out as writers do: file header, info header, masks after a 40-byte header,
// colour table, pixels; bfOffBits points at the pixels.
struct BmpBuilder {
    std::uint32_t headerSize = 40;
    std::int32_t width = 4;
    std::int32_t height = 2;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 8;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::uint32_t colorsUsed = 0;
    std::uint32_t masks[3] = {0, 0, 0};  // written for bit fields
    // V4 and V5 headers: the alpha mask and the colour space ('sRGB' as 0x73524742), as some
    // writers fill them in. After a 40-byte header an alpha mask follows the three others.
    std::uint32_t alphaMask = 0;
    std::uint32_t colourSpace = 0;
    int tableEntries = -1;  // colour table entries written; -1: as the header says
    std::size_t gap = 0;    // unused bytes between the table and the pixels
    std::string pixels;     // when empty: zero rows for uncompressed pictures

    std::size_t stride() const {
        return (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
    }

    std::string build() const {
        const bool core = headerSize == 12;
        std::string header(headerSize, '\0');
        put32(header, 0, headerSize);
        if (core) {
            put16(header, 4, static_cast<std::uint32_t>(width));
            put16(header, 6, static_cast<std::uint32_t>(height));
            put16(header, 8, planes);
            put16(header, 10, bitCount);
        } else {
            put32(header, 4, static_cast<std::uint32_t>(width));
            put32(header, 8, static_cast<std::uint32_t>(height));
            put16(header, 12, planes);
            put16(header, 14, bitCount);
            put32(header, 16, compression);
            put32(header, 20, sizeImage);
            put32(header, 32, colorsUsed);
        }
        std::string masksAfter;
        if (compression == 3) {
            std::string& target = headerSize == 40 ? masksAfter : header;
            if (headerSize == 40) {
                masksAfter.assign(alphaMask != 0 ? 16 : 12, '\0');
            }
            const std::size_t at = headerSize == 40 ? 0 : 40;
            for (int i = 0; i < 3; ++i) {
                put32(target, at + 4 * static_cast<std::size_t>(i), masks[i]);
            }
            if (alphaMask != 0 && headerSize == 40) {
                put32(masksAfter, 12, alphaMask);
            }
        }
        if (headerSize >= 108) {
            put32(header, 52, alphaMask);
            put32(header, 56, colourSpace);
        }
        int entries = tableEntries;
        if (entries < 0) {
            entries = bitCount <= 8 && (core || colorsUsed == 0) ? 1 << bitCount
                                                                 : static_cast<int>(colorsUsed);
        }
        std::string table(static_cast<std::size_t>(entries) * (core ? 3 : 4), '\0');
        for (std::size_t i = 0; i < table.size(); ++i) {
            table[i] = static_cast<char>(i * 7);
        }
        std::string data = pixels;
        if (data.empty() && compression != 1 && compression != 2) {
            data.assign(stride() * static_cast<std::size_t>(height < 0 ? -height : height), '\x5A');
        }

        std::string file(14, '\0');
        file[0] = 'B';
        file[1] = 'M';
        const std::size_t offBits = 14 + header.size() + masksAfter.size() + table.size() + gap;
        put32(file, 2, static_cast<std::uint32_t>(offBits + data.size()));
        put32(file, 10, static_cast<std::uint32_t>(offBits));
        return file + header + masksAfter + table + std::string(gap, '\0') + data;
    }
};

inline BmpBuilder rle8(std::string stream, std::int32_t width = 4, std::int32_t height = 2) {
    BmpBuilder b;
    b.width = width;
    b.height = height;
    b.compression = 1;
    b.pixels = std::move(stream);
    return b;
}

inline BmpBuilder rle4(std::string stream, std::int32_t width = 5, std::int32_t height = 3) {
    BmpBuilder b = rle8(std::move(stream), width, height);
    b.bitCount = 4;
    b.compression = 2;
    return b;
}

}  // namespace honokaze::testsupport
