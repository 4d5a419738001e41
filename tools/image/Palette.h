#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace honokaze {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const Rgb&) const = default;
};

// The 256 colours of an 8-bit picture.
class Palette {
public:
    static constexpr std::size_t kSize = 256;

    Palette() = default;
    explicit Palette(const std::array<Rgb, kSize>& entries) : entries_(entries) {}

    // Index 0 is from, index 255 is to, the rest evenly between (rounded to the nearest), so a
    // coverage value can be used as the index directly.
    static Palette gradient(Rgb from, Rgb to);

    const Rgb& operator[](std::size_t index) const { return entries_[index]; }
    Rgb& operator[](std::size_t index) { return entries_[index]; }
    const std::array<Rgb, kSize>& entries() const { return entries_; }

private:
    std::array<Rgb, kSize> entries_{};
};

}  // namespace honokaze
