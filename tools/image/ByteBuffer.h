#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace honokaze {

// Bytes of a binary file under construction. Every number is written little-endian, as the
// Windows picture formats store them, whatever the host's byte order.
class ByteBuffer {
public:
    void appendByte(std::uint8_t value);
    void appendU16(std::uint16_t value);
    void appendU32(std::uint32_t value);
    void appendI32(std::int32_t value);
    void appendBytes(std::string_view bytes);
    void appendZeros(std::size_t count);
    // Overwrites four bytes written earlier, for sizes known only at the end.
    void patchU32(std::size_t offset, std::uint32_t value);

    std::size_t size() const { return bytes_.size(); }
    const std::string& bytes() const { return bytes_; }
    std::string release() { return std::move(bytes_); }

private:
    std::string bytes_;
};

}  // namespace honokaze
