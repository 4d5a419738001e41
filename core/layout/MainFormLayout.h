#pragma once

#include "core/layout/TwipsRect.h"

namespace honokaze {

// The main window's start-up layout, which fits an 800 x 600 screen: the places of its
// controls by their role. Font sizes are in hundredths of a point.
struct MainFormLayout {
    static constexpr int kClientWidth = 9825;
    static constexpr int kClientHeight = 7920;

    static constexpr TwipsRect kPictureArea{120, 120, 7545, 7680};
    static constexpr TwipsRect kCountLabel{7680, 120, 375, 375};
    static constexpr TwipsRect kCountBox{8040, 120, 1695, 1050};
    static constexpr TwipsRect kSpeedLabel{7800, 1440, 1935, 375};
    static constexpr TwipsRect kTestButton{7800, 1920, 855, 495};
    static constexpr TwipsRect kSpeedBox{8760, 1920, 975, 525};
    static constexpr TwipsRect kSpeedSlider{7800, 2520, 1935, 495};
    static constexpr TwipsRect kStartButton{7800, 3480, 1935, 1095};
    static constexpr TwipsRect kNextButton{7800, 4800, 1935, 1095};
    static constexpr TwipsRect kShuffleButton{7800, 6120, 1935, 1095};

    // The rule along the top of the client area, 2 pixels wide.
    static constexpr int kRuleLength = 9840;
    static constexpr int kRuleWidthPixels = 2;

    static constexpr int kCountLabelFont = 1575;
    static constexpr int kCountBoxFont = 4800;
    static constexpr int kSpeedLabelFont = 1425;
    static constexpr int kTestButtonFont = 1425;
    static constexpr int kSpeedBoxFont = 2025;
    static constexpr int kStartButtonFont = 2775;
    static constexpr int kNextButtonFont = 2775;
    static constexpr int kShuffleButtonFont = 2400;

    // The user types at most this many characters into the count box.
    static constexpr int kCountBoxMaxTyped = 3;
};

}  // namespace honokaze
