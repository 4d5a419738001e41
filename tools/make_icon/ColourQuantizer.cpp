/*
 * Reduces a list of pixels to a small set of colours and one index per pixel. The distinct colours
 * are counted first and start in a single box; the box with the widest channel range is split
 * until there are maxColours boxes or none can be split. Each box then gives its weighted average,
 * and the averages are sorted and freed of duplicates. The pixels are matched last, because their
 * indices refer to that final order.
 */
#include "tools/make_icon/ColourQuantizer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace honokaze {

namespace {

struct Weighted {
    Rgb colour;
    std::size_t count = 0;
};

int channel(const Rgb& colour, int axis) {
    return axis == 0 ? colour.red : axis == 1 ? colour.green : colour.blue;
}

// One total order by red, then green, then blue, shared by the map, the tie-break in the box sort
// and the final sort.
auto key(const Rgb& colour) {
    return std::make_tuple(colour.red, colour.green, colour.blue);
}

// The widest channel of a box and how wide it is.
std::pair<int, int> widestAxis(const std::vector<Weighted>& box) {
    int bestAxis = 0;
    // Starting below zero lets red win the first comparison even at range 0; on equal ranges the
    // earlier channel stays.
    int bestRange = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const auto [low, high] = std::minmax_element(
            box.begin(), box.end(), [axis](const Weighted& a, const Weighted& b) {
                return channel(a.colour, axis) < channel(b.colour, axis);
            });
        const int range = channel(high->colour, axis) - channel(low->colour, axis);
        if (range > bestRange) {
            bestRange = range;
            bestAxis = axis;
        }
    }
    return {bestAxis, bestRange};
}

Rgb average(const std::vector<Weighted>& box) {
    std::array<std::size_t, 3> sums{};
    std::size_t total = 0;
    for (const Weighted& entry : box) {
        for (int axis = 0; axis < 3; ++axis) {
            sums[static_cast<std::size_t>(axis)] +=
                static_cast<std::size_t>(channel(entry.colour, axis)) * entry.count;
        }
        total += entry.count;
    }
    const auto mean = [&](std::size_t sum) {
        // Adding half the total rounds to the nearest: a sum of 11 over 4 pixels gives (11 + 2) /
        // 4 = 3. The box must not be empty, or this divides by zero.
        return static_cast<std::uint8_t>((sum + total / 2) / total);
    };
    return Rgb{mean(sums[0]), mean(sums[1]), mean(sums[2])};
}

// The squared distance orders colours as the true one would, without a root; its largest value, 3
// * 255 * 255 = 195075, fits an int.
int distance(const Rgb& a, const Rgb& b) {
    const int red = a.red - b.red;
    const int green = a.green - b.green;
    const int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

}  // namespace

ColourQuantizer::Result ColourQuantizer::quantize(const std::vector<Rgb>& pixels,
                                                  std::size_t maxColours) {
    if (maxColours == 0 || maxColours > Palette::kSize) {
        throw std::invalid_argument("a palette holds 1 to 256 colours");
    }
    // The ordered map makes the first box independent of the order of the pixels.
    std::map<std::tuple<std::uint8_t, std::uint8_t, std::uint8_t>, Weighted> counted;
    for (const Rgb& pixel : pixels) {
        Weighted& entry = counted[key(pixel)];
        entry.colour = pixel;
        ++entry.count;
    }
    // With no pixels this one box stays empty: it is never split, gives no average, and the result
    // has neither colours nor indices.
    std::vector<std::vector<Weighted>> boxes(1);
    for (const auto& [unused, entry] : counted) {
        boxes[0].push_back(entry);
    }

    while (boxes.size() < maxColours) {
        // Split the box whose colours spread widest, at the pixel-weighted median.
        std::size_t chosen = boxes.size();
        int chosenAxis = 0;
        int widest = 0;
        for (std::size_t index = 0; index < boxes.size(); ++index) {
            if (boxes[index].size() < 2) {
                continue;
            }
            const auto [axis, range] = widestAxis(boxes[index]);
            // Strictly wider, so the earliest box wins a tie. Colours in a box are distinct, so a
            // box of two or more has a range of at least 1 and can be chosen.
            if (range > widest) {
                widest = range;
                chosenAxis = axis;
                chosen = index;
            }
        }
        if (chosen == boxes.size()) {
            break;  // every box holds one colour
        }
        std::vector<Weighted>& box = boxes[chosen];
        std::sort(box.begin(), box.end(), [chosenAxis](const Weighted& a, const Weighted& b) {
            const int left = channel(a.colour, chosenAxis);
            const int right = channel(b.colour, chosenAxis);
            return left != right ? left < right : key(a.colour) < key(b.colour);
        });
        std::size_t total = 0;
        for (const Weighted& entry : box) {
            total += entry.count;
        }
        std::size_t split = 1;
        std::size_t running = box[0].count;
        // Takes colours until the lower part holds half the pixels, but leaves at least one for
        // the upper part. Counts 5, 1, 1, 1 split after the first; counts 1, 1, 1, 5 split after
        // the third.
        while (split < box.size() - 1 && running * 2 < total) {
            running += box[split].count;
            ++split;
        }
        // The tail is copied before the box is cut. The push_back comes last, since it may move
        // the boxes and leave the reference dangling.
        std::vector<Weighted> upper(box.begin() + static_cast<std::ptrdiff_t>(split), box.end());
        box.resize(split);
        boxes.push_back(std::move(upper));
    }

    Result result;
    for (const std::vector<Weighted>& box : boxes) {
        if (!box.empty()) {
            result.colours.push_back(average(box));
        }
    }
    std::sort(result.colours.begin(), result.colours.end(),
              [](const Rgb& a, const Rgb& b) { return key(a) < key(b); });
    // Averages of different boxes can round to the same colour; unique finds such pairs only
    // because the sort made them neighbours.
    result.colours.erase(std::unique(result.colours.begin(), result.colours.end()),
                         result.colours.end());

    result.indices.reserve(pixels.size());
    for (const Rgb& pixel : pixels) {
        std::size_t best = 0;
        for (std::size_t index = 1; index < result.colours.size(); ++index) {
            // On equal distances the lower index stays, which keeps the mapping repeatable.
            if (distance(pixel, result.colours[index]) < distance(pixel, result.colours[best])) {
                best = index;
            }
        }
        result.indices.push_back(static_cast<std::uint8_t>(best));
    }
    return result;
}

}  // namespace honokaze
