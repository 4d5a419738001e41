#include "core/app/SystemClock.h"

#include <chrono>
#include <cstdint>

namespace honokaze {

std::uint64_t SystemClock::now() const {
    // Wall time for a new seed at every run, the steady count for nanosecond resolution.
    const auto wall = std::chrono::system_clock::now().time_since_epoch();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
               std::chrono::duration_cast<std::chrono::nanoseconds>(wall).count()) ^
           (static_cast<std::uint64_t>(
                std::chrono::duration_cast<std::chrono::nanoseconds>(steady).count()) *
            0x9E3779B97F4A7C15ull);
}

}  // namespace honokaze
