#pragma once

#include <string>

namespace honokaze::bench {

// The whole tick in the real window (frame file read and decoded, rows built, picture loaded,
// checked, decoded, resampled and painted) on card sequences at both layouts, beside the I/O
// floor: reading the same two files' bytes and nothing more, once after each tick, so that
// both see the machine in the same state. Ticks are sent as the timer's, paced a few
// milliseconds apart, and timed one by one.
class TickCostBench {
public:
    static void run(const std::wstring& installation);
};

}  // namespace honokaze::bench
