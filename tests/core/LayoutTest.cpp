/*
 * Checks the values that place the main form: the conversion of twips and centipoints to pixels,
 * the ordered steps of the two display layouts, and the store the steps are applied to. A step
 * pairs one target with one value in twips, and applying it changes that target alone. The small
 * layout and a fresh store are both compared with the start-up constants, so a change to those
 * constants must hold for both. The conversions are tested on their own, apart from the layouts.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "core/layout/AppliedLayout.h"
#include "core/layout/DisplayLayout.h"
#include "core/layout/MainFormLayout.h"
#include "core/layout/Twips.h"

namespace honokaze {
namespace {

// A twip is 1/1440 inch, so pixels are twips × dpi / 1440, rounded to the nearest: 7545 at 120
// gives 628.75 and so 629, 375 at 120 gives 31.25 and so 31. Positive halves go up, not to even:
// 7545 at 144 gives 754.5 and must become 755.
TEST(Twips, ConvertAtTheScreensResolution) {
    struct Case {
        int twips;
        int dpi;
        int pixels;
    };
    for (const Case& c :
         {Case{15, 96, 1}, Case{7545, 96, 503}, Case{9825, 96, 655}, Case{7920, 96, 528},
          Case{7545, 120, 629}, Case{9825, 120, 819}, Case{7920, 120, 660}, Case{7545, 144, 755},
          Case{9825, 144, 983}, Case{7920, 144, 792}, Case{375, 120, 31}, Case{855, 144, 86},
          Case{0, 144, 0}, Case{-15, 96, -1}}) {
        EXPECT_EQ(Twips::toPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
    }
}

// Sizes come in hundredths of a point, 72 points to the inch, so pixels are centipoints × dpi /
// 7200. 2025 at 144 gives 40.5, which goes up to 41.
TEST(Twips, FontSizesBecomePixelHeights) {
    struct Case {
        int centipoints;
        int dpi;
        int pixels;
    };
    for (const Case& c :
         {Case{4800, 96, 64}, Case{1575, 96, 21}, Case{2775, 96, 37}, Case{1125, 96, 15},
          Case{4800, 120, 80}, Case{1425, 120, 24}, Case{4800, 144, 96}, Case{2025, 144, 41}}) {
        EXPECT_EQ(Twips::pointsToPixels(c.centipoints, c.dpi), c.pixels)
            << c.centipoints << " at " << c.dpi;
    }
}

TEST(DisplayLayout, TheSmallLayoutGivesBackTheStartUpPlaces) {
    using enum DisplayLayout::Target;
    const auto steps = DisplayLayout::steps(DisplayLayout::Size::Screen800x600);
    // A wrong count ends the test here, because the checks below index up to 12.
    ASSERT_EQ(steps.size(), 13u);
    EXPECT_EQ(steps[0], (DisplayLayout::Step{WindowWidth, 9945}));
    EXPECT_EQ(steps[1], (DisplayLayout::Step{WindowHeight, 8610}));
    EXPECT_EQ(steps[2], (DisplayLayout::Step{PictureHeight, MainFormLayout::kPictureArea.height}));
    EXPECT_EQ(steps[3], (DisplayLayout::Step{PictureWidth, MainFormLayout::kPictureArea.width}));
    EXPECT_EQ(steps[4], (DisplayLayout::Step{CountLabelLeft, MainFormLayout::kCountLabel.left}));
    EXPECT_EQ(steps[5], (DisplayLayout::Step{CountBoxLeft, MainFormLayout::kCountBox.left}));
    EXPECT_EQ(steps[6], (DisplayLayout::Step{SpeedLabelLeft, MainFormLayout::kSpeedLabel.left}));
    EXPECT_EQ(steps[7], (DisplayLayout::Step{TestButtonLeft, MainFormLayout::kTestButton.left}));
    EXPECT_EQ(steps[8], (DisplayLayout::Step{SpeedBoxLeft, MainFormLayout::kSpeedBox.left}));
    EXPECT_EQ(steps[9], (DisplayLayout::Step{SpeedSliderLeft, MainFormLayout::kSpeedSlider.left}));
    EXPECT_EQ(steps[10], (DisplayLayout::Step{StartButtonLeft, MainFormLayout::kStartButton.left}));
    EXPECT_EQ(steps[11],
              (DisplayLayout::Step{ShuffleButtonLeft, MainFormLayout::kShuffleButton.left}));
    EXPECT_EQ(steps[12], (DisplayLayout::Step{NextButtonLeft, MainFormLayout::kNextButton.left}));
}

TEST(DisplayLayout, TheLargeLayoutSetsTheHeightFirstThenTheSameOrder) {
    const auto small = DisplayLayout::steps(DisplayLayout::Size::Screen800x600);
    const auto large = DisplayLayout::steps(DisplayLayout::Size::Screen1024x768);
    ASSERT_EQ(large.size(), small.size());
    EXPECT_EQ(large[0], (DisplayLayout::Step{DisplayLayout::Target::WindowHeight, 11025}));
    EXPECT_EQ(large[1], (DisplayLayout::Step{DisplayLayout::Target::WindowWidth, 13250}));
    // The two window steps trade places between the layouts, so only the targets from index 2 on
    // can be compared pairwise.
    for (std::size_t i = 2; i < large.size(); ++i) {
        EXPECT_EQ(large[i].target, small[i].target) << i;
    }
    // By the order just checked, index 3 is the picture width and index 4 the left edge of the
    // count label.
    EXPECT_EQ(large[3].twips, 10825);
    EXPECT_EQ(large[4].twips, 10930) << "the picture area reaches 15 twips past the count label";
}

TEST(AppliedLayout, HoldsTheStartUpValuesUntilALayoutSetsOthers) {
    using enum DisplayLayout::Target;
    using L = MainFormLayout;
    AppliedLayout applied;
    EXPECT_EQ(applied[PictureWidth], L::kPictureArea.width);
    EXPECT_EQ(applied[PictureHeight], L::kPictureArea.height);
    EXPECT_EQ(applied[CountBoxLeft], L::kCountBox.left);
    EXPECT_EQ(applied[NextButtonLeft], L::kNextButton.left);
    EXPECT_EQ(applied[WindowWidth], DisplayLayout::kSmallWindowWidth);

    applied.apply({SpeedBoxLeft, 12010});
    EXPECT_EQ(applied[SpeedBoxLeft], 12010);
    EXPECT_EQ(applied[SpeedLabelLeft], L::kSpeedLabel.left) << "one value at a time";

    // Each layout, also after the other, leaves exactly its own values.
    for (const auto size : {DisplayLayout::Size::Screen1024x768, DisplayLayout::Size::Screen800x600,
                            DisplayLayout::Size::Screen1024x768}) {
        const auto steps = DisplayLayout::steps(size);
        // All steps go in before a value is read back, so a step that disturbed another target
        // would show. The store is kept from one size to the next, so a value left over from the
        // previous layout would show too.
        for (const DisplayLayout::Step& step : steps) {
            applied.apply(step);
        }
        for (const DisplayLayout::Step& step : steps) {
            EXPECT_EQ(applied[step.target], step.twips) << static_cast<int>(step.target);
        }
    }
}

}  // namespace
}  // namespace honokaze
