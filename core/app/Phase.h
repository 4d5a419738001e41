#pragma once

#include <cstdint>

namespace honokaze {

// What the timer serves. The numbers are those the window state has always used.
enum class Phase : std::int16_t {
    Reading = 0,  // a card's frame sequence plays
    Ready = 1,    // nothing plays; the window waits for a command
    Testing = 2,  // the test sequence plays
};

}  // namespace honokaze
