/*
 * Builds a binary file in one growing string: the wider integers are cut into bytes by shifts,
 * lowest byte first, and each byte goes through appendByte, so the host's byte order never
 * matters.
 */
#include "tools/image/ByteBuffer.h"

#include <cstddef>
#include <stdexcept>

namespace honokaze {

void ByteBuffer::appendByte(std::uint8_t value) {
    bytes_.push_back(static_cast<char>(value));
}

void ByteBuffer::appendU16(std::uint16_t value) {
    appendByte(static_cast<std::uint8_t>(value & 0xFFu));
    appendByte(static_cast<std::uint8_t>(value >> 8));
}

void ByteBuffer::appendU32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        appendByte(static_cast<std::uint8_t>((value >> shift) & 0xFFu));
    }
}

void ByteBuffer::appendI32(std::int32_t value) {
    // The cast keeps the two's complement bits, so -2 is stored as FE FF FF FF.
    appendU32(static_cast<std::uint32_t>(value));
}

void ByteBuffer::appendBytes(std::string_view bytes) {
    bytes_.append(bytes);
}

void ByteBuffer::appendZeros(std::size_t count) {
    bytes_.append(count, '\0');
}

void ByteBuffer::patchU32(std::size_t offset, std::uint32_t value) {
    // A patch never grows the buffer: with 10 bytes in it, 6 is the last offset taken.
    if (offset + 4 > bytes_.size()) {
        throw std::out_of_range("ByteBuffer::patchU32 past the end");
    }
    for (int index = 0; index < 4; ++index) {
        bytes_[offset + static_cast<std::size_t>(index)] =
            static_cast<char>((value >> (8 * index)) & 0xFFu);
    }
}

}  // namespace honokaze
