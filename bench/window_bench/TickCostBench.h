#pragma once

#include <string>

namespace honokaze::bench {

// The whole tick in the real window (frame file read and decoded, rows built, picture loaded,
// checked, decoded and painted stretched) on card sequences at both layouts, beside the I/O
// floor: reading the same two files' bytes and nothing more. Ticks are sent as the timer's,
// paced a few milliseconds apart, and timed one by one.
class TickCostBench {
public:
    static void run(const std::wstring& installation);
};

}  // namespace honokaze::bench
