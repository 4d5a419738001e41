#include "tools/image/Palette.h"

#include <cstddef>

namespace honokaze {

namespace {

// Integer arithmetic only: the pictures must come out byte for byte the same on every host.
std::uint8_t between(std::uint8_t from, std::uint8_t to, int step) {
    const int last = static_cast<int>(Palette::kSize) - 1;
    const int value = from * (last - step) + to * step;
    return static_cast<std::uint8_t>((value + last / 2) / last);
}

}  // namespace

Palette Palette::gradient(Rgb from, Rgb to) {
    Palette palette;
    for (std::size_t index = 0; index < kSize; ++index) {
        const int step = static_cast<int>(index);
        palette.entries_[index] =
            Rgb{between(from.red, to.red, step), between(from.green, to.green, step),
                between(from.blue, to.blue, step)};
    }
    return palette;
}

}  // namespace honokaze
