/*
 * Mixes wall and steady time into seeds and keeps no state.
 */
#pragma once

#include <cstdint>

#include "core/app/Clock.h"

namespace honokaze {

class SystemClock final : public Clock {
public:
    std::uint64_t now() const override;
};

}  // namespace honokaze
