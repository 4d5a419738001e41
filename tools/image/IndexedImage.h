#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace honokaze {

// A picture of palette indices, rows stored top row first. In the demo pictures an index is
// the ink coverage of the pixel: 0 is bare paper, 255 full ink.
class IndexedImage {
public:
    // Throws std::invalid_argument for a size that is not positive.
    IndexedImage(int width, int height, std::uint8_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    std::uint8_t at(int x, int y) const { return pixels_[offset(x, y)]; }
    void set(int x, int y, std::uint8_t index) { pixels_[offset(x, y)] = index; }
    // Keeps the darker of the two, so that overlapping glyph edges never lighten each other;
    // points outside the picture are ignored.
    void darken(int x, int y, std::uint8_t index);
    // Fills the rectangle [left, right) x [top, bottom), clipped to the picture.
    void fillRect(int left, int top, int right, int bottom, std::uint8_t index);

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    bool operator==(const IndexedImage&) const = default;

private:
    std::size_t offset(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace honokaze
