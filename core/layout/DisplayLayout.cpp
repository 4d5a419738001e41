/*
 * Builds the lists of twips values that switch the main window between its two sizes. The small
 * list takes its control places from MainFormLayout, the large one holds its own numbers. Both
 * name the same targets, so applying either list in full replaces everything the other set.
 */
#include "core/layout/DisplayLayout.h"

#include "core/layout/MainFormLayout.h"

namespace honokaze {

std::vector<DisplayLayout::Step> DisplayLayout::steps(Size size) {
    using enum Target;
    // Any size but this one falls through to the larger list.
    if (size == Size::Screen800x600) {
        // The start-up places, given back.
        using L = MainFormLayout;
        // AppliedLayout's constructor fills its map from this list alone: a Target left out here
        // would make its operator[] throw until another layout sets it.
        return {
            {WindowWidth, kSmallWindowWidth},        {WindowHeight, kSmallWindowHeight},
            {PictureHeight, L::kPictureArea.height}, {PictureWidth, L::kPictureArea.width},
            {CountLabelLeft, L::kCountLabel.left},   {CountBoxLeft, L::kCountBox.left},
            {SpeedLabelLeft, L::kSpeedLabel.left},   {TestButtonLeft, L::kTestButton.left},
            {SpeedBoxLeft, L::kSpeedBox.left},       {SpeedSliderLeft, L::kSpeedSlider.left},
            {StartButtonLeft, L::kStartButton.left}, {ShuffleButtonLeft, L::kShuffleButton.left},
            {NextButtonLeft, L::kNextButton.left}};
    }
    // The picture area reaches 15 twips past the count label's left edge here; the values
    // stand as they were laid out.
    return {{WindowHeight, kLargeWindowHeight},
            {WindowWidth, kLargeWindowWidth},
            {PictureHeight, 10095},
            {PictureWidth, 10825},
            {CountLabelLeft, 10930},
            {CountBoxLeft, 11290},
            {SpeedLabelLeft, 11050},
            {TestButtonLeft, 11050},
            {SpeedBoxLeft, 12010},
            {SpeedSliderLeft, 11050},
            {StartButtonLeft, 11050},
            {ShuffleButtonLeft, 11050},
            {NextButtonLeft, 11050}};
}

}  // namespace honokaze
