/*
 * Maps each tempo name to a newly made pacer, which the caller owns; matching is exact and
 * case-sensitive.
 */
#include "tools/make_installation/PacingPreset.h"

#include "tools/make_installation/FramePacer.h"
#include "tools/make_installation/TempoPacer.h"

namespace honokaze {

// A name added here needs its own branch in named(), or it yields null.
std::vector<std::string_view> PacingPreset::names() {
    return {"even", "current", "classic"};
}

std::unique_ptr<FramePacing> PacingPreset::named(std::string_view name) {
    if (name == "even") {
        return std::make_unique<FramePacer>();
    }
    if (name == "current") {
        return std::make_unique<TempoPacer>(TempoPacer::kCurrent);
    }
    if (name == "classic") {
        return std::make_unique<TempoPacer>(TempoPacer::kClassic);
    }
    return nullptr;
}

}  // namespace honokaze
