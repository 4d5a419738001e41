#pragma once

#include <string>

namespace honokaze::bench {

// Private bytes, GDI objects, USER objects and kernel handles over a whole game of 100 cards
// and 100 test sequences at the fastest speed, on the real timer: from the first card to the
// last nothing may grow beyond a few objects.
class FootprintBench {
public:
    static void run(const std::wstring& installation);
};

}  // namespace honokaze::bench
