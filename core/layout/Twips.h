#pragma once

namespace honokaze {

// Places and sizes are kept in twips, 1440 to the inch, and turned into pixels at the screen's
// resolution: 15 twips to the pixel at 96 dots per inch.
class Twips {
public:
    static constexpr int kPerInch = 1440;

    // Rounded to the nearest pixel, halves away from zero, as MulDiv rounds.
    static constexpr int toPixels(int twips, int dpi) {
        const long long scaled = static_cast<long long>(twips) * dpi;
        const long long half = kPerInch / 2;
        return static_cast<int>(scaled >= 0 ? (scaled + half) / kPerInch
                                            : -((-scaled + half) / kPerInch));
    }

    // A font's height in pixels for a size in hundredths of a point.
    static constexpr int pointsToPixels(int centipoints, int dpi) {
        return static_cast<int>((static_cast<long long>(centipoints) * dpi + 3600) / 7200);
    }
};

}  // namespace honokaze
