/*
 * Encodes a 32-bit picture as a PNG held in a string. The pixels are laid out as RGBA bytes,
 * filtered row by row against their neighbours and deflated by zlib into a single IDAT chunk.
 * appendChunk frames that data as well as the header before it and the empty end chunk after it,
 * and the signature precedes them all.
 */
#include "tools/make_icon/PngWriter.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace honokaze {

namespace {

// PNG stores its integers highest byte first, so the little-endian ByteBuffer would not do here.
void appendU32BigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// A chunk: its length, type, data and the CRC of type and data.
void appendChunk(std::string& out, const char* type, const std::string& data) {
    appendU32BigEndian(out, static_cast<std::uint32_t>(data.size()));
    // Type and data are joined so that one CRC call covers both; the length, written before them,
    // counts the data alone and is not in the CRC.
    const std::string body = std::string(type, 4) + data;
    out += body;
    const auto* bytes = reinterpret_cast<const Bytef*>(body.data());
    appendU32BigEndian(out, static_cast<std::uint32_t>(
                                crc32(crc32(0, Z_NULL, 0), bytes, static_cast<uInt>(body.size()))));
}

// Picks the neighbour closest to left + up - upLeft. For 10, 20 and 12 the estimate is 18, the
// distances are 8, 2 and 6, and up is returned. Ties go to left, then up; a decoder repeats the
// same choice, so this order must stay.
std::uint8_t paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) {
        return static_cast<std::uint8_t>(left);
    }
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// The rows as the IDAT data filters them: a filter byte (4, Paeth), then each byte less the
// Paeth guess from the bytes left of it, above it and above left.
std::string filteredRows(const TrueColourImage& image) {
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    std::string raw;
    for (const TrueColourImage::Pixel& pixel : image.pixels) {
        raw += {static_cast<char>(pixel.red), static_cast<char>(pixel.green),
                static_cast<char>(pixel.blue), static_cast<char>(pixel.alpha)};
    }
    const auto byteAt = [&](std::size_t row, std::size_t column) {
        // Where char is signed, a byte of 200 would read as -56 without the step through unsigned
        // char.
        return static_cast<int>(static_cast<unsigned char>(raw[row * stride + column]));
    };
    std::string filtered;
    for (std::size_t row = 0; row < static_cast<std::size_t>(image.height); ++row) {
        filtered.push_back(4);
        for (std::size_t column = 0; column < stride; ++column) {
            // Four columns back is the same channel of the pixel to the left; neighbours outside
            // the picture count as 0. The guess uses the raw bytes, which a decoder has restored
            // by then.
            const int left = column >= 4 ? byteAt(row, column - 4) : 0;
            const int up = row > 0 ? byteAt(row - 1, column) : 0;
            const int upLeft = row > 0 && column >= 4 ? byteAt(row - 1, column - 4) : 0;
            // The difference wraps modulo 256: 5 less a guess of 20 is stored as 241, and adding
            // 20 back gives 5.
            filtered.push_back(static_cast<char>(byteAt(row, column) - paeth(left, up, upLeft)));
        }
    }
    return filtered;
}

std::string deflated(const std::string& data) {
    // compressBound gives the worst case, so the output fits; compress2 then sets size to the
    // length used, and the resize drops the rest.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        throw std::runtime_error("zlib could not deflate the picture");
    }
    out.resize(size);
    return out;
}

}  // namespace

std::string PngWriter::write(const TrueColourImage& image) {
    std::string header;
    appendU32BigEndian(header, static_cast<std::uint32_t>(image.width));
    appendU32BigEndian(header, static_cast<std::uint32_t>(image.height));
    // The braces append five separate bytes, so the zeros are kept; a plain string literal would
    // end at the first one.
    header += {8, 6, 0, 0, 0};  // 8 bits a sample, RGBA, deflate, adaptive filters, no interlace

    std::string out = "\x89PNG\r\n\x1A\n";
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", deflated(filteredRows(image)));
    appendChunk(out, "IEND", "");
    return out;
}

}  // namespace honokaze
