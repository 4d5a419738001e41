#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace honokaze::testsupport {

// Little-endian numbers read out of file bytes, as BMP and ICO files store them; past the end
// is an exception, never a read beyond the bytes.
inline std::uint16_t u16(const std::string& bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes.at(offset)) |
                                      static_cast<unsigned char>(bytes.at(offset + 1)) << 8);
}

inline std::uint32_t u32(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < 4; ++index) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(offset + index)))
                 << (8 * index);
    }
    return value;
}

inline std::int32_t i32(const std::string& bytes, std::size_t offset) {
    return static_cast<std::int32_t>(u32(bytes, offset));
}

}  // namespace honokaze::testsupport
