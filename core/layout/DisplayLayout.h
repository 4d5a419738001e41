#pragma once

#include <vector>

namespace honokaze {

// The two layouts of the main window: the start-up one for an 800 x 600 screen and a larger
// one for 1024 x 768. A layout is a fixed list of values in twips, applied one at a time.
class DisplayLayout {
public:
    enum class Target {
        WindowWidth,  // outer size, frame, title and menu bar included
        WindowHeight,
        PictureHeight,
        PictureWidth,
        CountLabelLeft,
        CountBoxLeft,
        SpeedLabelLeft,
        TestButtonLeft,
        SpeedBoxLeft,
        SpeedSliderLeft,
        StartButtonLeft,
        ShuffleButtonLeft,
        NextButtonLeft,
    };

    struct Step {
        Target target;
        int twips;

        bool operator==(const Step&) const = default;
    };

    enum class Size { Screen800x600, Screen1024x768 };

    // The outer sizes of the two layouts' window.
    static constexpr int kSmallWindowWidth = 9945;
    static constexpr int kSmallWindowHeight = 8610;
    static constexpr int kLargeWindowWidth = 13250;
    static constexpr int kLargeWindowHeight = 11025;

    // The values of a layout in the order in which they are set: the 800 x 600 layout sets
    // the window's width first, the larger one its height, then both the same way.
    static std::vector<Step> steps(Size size);
};

}  // namespace honokaze
