#include "tools/make_icon/FacePainter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/make_icon/ColourQuantizer.h"

namespace honokaze {

namespace {

struct Colour {
    double red = 0;
    double green = 0;
    double blue = 0;
};

Colour mix(const Colour& from, const Colour& to, double amount) {
    return Colour{from.red + (to.red - from.red) * amount,
                  from.green + (to.green - from.green) * amount,
                  from.blue + (to.blue - from.blue) * amount};
}

// Shapes in icon pixels: (0, 0) is the top-left corner of the picture, y grows downwards.
constexpr double kFaceX = 16.0;
constexpr double kFaceY = 16.5;
constexpr double kFaceRadius = 15.2;
constexpr double kOutline = 1.35;

constexpr Colour kOutlineColour{112, 60, 38};
constexpr Colour kSkinLight{255, 232, 190};
constexpr Colour kSkin{255, 208, 150};
constexpr Colour kSkinShade{236, 168, 110};
constexpr Colour kEyeColour{58, 34, 26};
constexpr Colour kGlint{255, 255, 255};
constexpr Colour kCheekColour{255, 112, 124};
constexpr Colour kMouthColour{128, 36, 42};
constexpr Colour kTongueColour{238, 104, 108};

double ellipse(double x, double y, double centreX, double centreY, double radiusX, double radiusY) {
    const double dx = (x - centreX) / radiusX;
    const double dy = (y - centreY) / radiusY;
    return dx * dx + dy * dy;  // below 1 inside
}

// The colour of the face at one sample point, or nothing outside it; outline is the rim's
// width.
std::optional<Colour> sample(double x, double y, double outline) {
    const double distance = std::hypot(x - kFaceX, y - kFaceY);
    if (distance > kFaceRadius) {
        return std::nullopt;
    }
    if (distance > kFaceRadius - outline) {
        return kOutlineColour;
    }

    // Light from the upper left: brighter there, a warm shade towards the lower right.
    const double along = ((x - kFaceX) * 0.6 + (y - kFaceY) * 0.8) / kFaceRadius;
    Colour colour = along < 0 ? mix(kSkin, kSkinLight, std::min(1.0, -along * 1.1))
                              : mix(kSkin, kSkinShade, std::min(1.0, along * along * 0.9));

    for (const double side : {-1.0, 1.0}) {
        const double cheek = ellipse(x, y, kFaceX + side * 8.6, 20.6, 3.0, 2.0);
        if (cheek < 1.0) {
            colour = mix(colour, kCheekColour, 0.62 * (1.0 - cheek * cheek));
        }
        const double eyeX = kFaceX + side * 5.0;
        if (ellipse(x, y, eyeX, 14.4, 1.75, 2.6) < 1.0) {
            colour = kEyeColour;
            if (std::hypot(x - (eyeX + 0.55), y - 13.2) < 0.8) {
                colour = kGlint;
            }
        }
    }

    // An open smile: the lower half of an ellipse, a tongue at its bottom.
    constexpr double kMouthY = 19.6;
    if (y >= kMouthY && ellipse(x, y, kFaceX, kMouthY, 4.4, 4.6) < 1.0) {
        colour = kMouthColour;
        if (std::hypot(x - kFaceX, y - 25.2) < 2.6) {
            colour = kTongueColour;
        }
    }
    return colour;
}

std::uint8_t toByte(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// The face's samples within one pixel of a picture size pixels a side: their colours summed.
struct Coverage {
    Colour sum;
    int covered = 0;

    Rgb average() const {
        return Rgb{toByte(sum.red / covered), toByte(sum.green / covered),
                   toByte(sum.blue / covered)};
    }
};

Coverage cover(int x, int y, int size) {
    const double scale = static_cast<double>(FacePainter::kSize) / size;
    // The rim stays at least a pixel wide in the small pictures.
    const double outline = std::max(kOutline, scale);
    constexpr int kSamples = FacePainter::kSamples;
    Coverage coverage;
    for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
            const auto colour = sample((x + (sx + 0.5) / kSamples) * scale,
                                       (y + (sy + 0.5) / kSamples) * scale, outline);
            if (colour) {
                coverage.sum =
                    Colour{coverage.sum.red + colour->red, coverage.sum.green + colour->green,
                           coverage.sum.blue + colour->blue};
                ++coverage.covered;
            }
        }
    }
    return coverage;
}

}  // namespace

Icon FacePainter::paint() {
    constexpr int kPerPixel = kSamples * kSamples;
    std::vector<Rgb> opaqueColours;
    std::vector<bool> transparent(static_cast<std::size_t>(kSize * kSize), true);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Coverage coverage = cover(x, y, kSize);
            // The mask is all or nothing; a pixel at the rim counts when half of it is face.
            if (coverage.covered * 2 >= kPerPixel) {
                transparent[static_cast<std::size_t>(y * kSize + x)] = false;
                opaqueColours.push_back(coverage.average());
            }
        }
    }

    // Index 0 stays black for the see-through pixels; the face gets the other 255.
    const ColourQuantizer::Result reduced =
        ColourQuantizer::quantize(opaqueColours, Palette::kSize - 1);
    Palette palette;
    for (std::size_t index = 0; index < reduced.colours.size(); ++index) {
        palette[index + 1] = reduced.colours[index];
    }
    IndexedImage pixels(kSize, kSize);
    std::size_t next = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (!transparent[static_cast<std::size_t>(y * kSize + x)]) {
                pixels.set(x, y, static_cast<std::uint8_t>(reduced.indices[next++] + 1));
            }
        }
    }
    return Icon{pixels, palette, transparent};
}

TrueColourImage FacePainter::paintTrueColour(int size) {
    constexpr int kPerPixel = kSamples * kSamples;
    TrueColourImage image{size, size, {}};
    image.pixels.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Coverage coverage = cover(x, y, size);
            if (coverage.covered == 0) {
                image.pixels.emplace_back();
                continue;
            }
            const Rgb colour = coverage.average();
            // The rim's pixels are as opaque as they are covered: smooth over any background.
            image.pixels.push_back(
                {colour.red, colour.green, colour.blue,
                 static_cast<std::uint8_t>((coverage.covered * 255 + kPerPixel / 2) / kPerPixel)});
        }
    }
    return image;
}

}  // namespace honokaze
