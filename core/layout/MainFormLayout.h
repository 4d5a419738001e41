#pragma once

#include "layout/TwipsRect.h"

namespace honokaze {

// The main window's start-up layout, which fits an 800 x 600 screen. Font sizes are in
// hundredths of a point.
struct MainFormLayout {
    static constexpr int kClientWidth = 9825;
    static constexpr int kClientHeight = 7920;

    static constexpr TwipsRect kImage1{120, 120, 7545, 7680};
    static constexpr TwipsRect kLabel2{7680, 120, 375, 375};
    static constexpr TwipsRect kText2{8040, 120, 1695, 1050};
    static constexpr TwipsRect kList1{7680, 600, 255, 240};
    static constexpr TwipsRect kLabel1{7800, 1440, 1935, 375};
    static constexpr TwipsRect kCmdTest{7800, 1920, 855, 495};
    static constexpr TwipsRect kText1{8760, 1920, 975, 525};
    static constexpr TwipsRect kHScroll1{7800, 2520, 1935, 495};
    static constexpr TwipsRect kCmdStart{7800, 3480, 1935, 1095};
    static constexpr TwipsRect kCmdNext{7800, 4800, 1935, 1095};
    static constexpr TwipsRect kCmdShuffle{7800, 6120, 1935, 1095};

    // Line1 runs along the top of the client area, 2 pixels wide.
    static constexpr int kLine1Length = 9840;
    static constexpr int kLine1WidthPixels = 2;

    static constexpr int kLabel2Font = 1575;
    static constexpr int kText2Font = 4800;
    static constexpr int kLabel1Font = 1425;
    static constexpr int kCmdTestFont = 1425;
    static constexpr int kText1Font = 2025;
    static constexpr int kCmdStartFont = 2775;
    static constexpr int kCmdNextFont = 2775;
    static constexpr int kCmdShuffleFont = 2400;

    static constexpr int kText2MaxTyped = 3;
};

}  // namespace honokaze
