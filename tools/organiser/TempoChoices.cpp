/*
 * Pairs each pacing name with its caption, deriving a reading speed where the pacing has timings.
 */
#include "tools/organiser/TempoChoices.h"

#include <memory>
#include <string_view>

#include "core/app/GameController.h"
#include "tools/make_installation/PacingPreset.h"
#include "tools/organiser/OrganiserTexts.h"

namespace honokaze {

std::vector<TempoChoice> TempoChoices::all() {
    std::vector<TempoChoice> choices;
    for (const std::string_view name : PacingPreset::names()) {
        const std::unique_ptr<FramePacing> pacing = PacingPreset::named(name);
        const auto* timed = dynamic_cast<const TempoPacer*>(pacing.get());
        // Points into the pacing, which is destroyed at the end of this pass, so it must not be
        // stored in the choice.
        const TempoPacer::Timing* timing = timed != nullptr ? &timed->timing() : nullptr;
        choices.push_back({std::string(name),
                           OrganiserTexts::tempo(name, timing, timing ? speedFor(*timing) : 0)});
    }
    return choices;
}

int TempoChoices::speedFor(const TempoPacer::Timing& timing) {
    const int milliseconds =
        1000 * (timing.breath + timing.upperVerse + timing.lowerVerse + timing.finalHold);
    // Adding half a step rounds to nearest in whole numbers. For 15 seconds and 72 frames the step
    // is 720, and (15000 + 360) / 720 is 21, giving 210.
    const int step = 10 * GameController::kTestFrameTotal;
    return (milliseconds + step / 2) / step * 10;
}

}  // namespace honokaze
