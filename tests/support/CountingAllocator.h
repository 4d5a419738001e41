#pragma once

#include <cstddef>

namespace honokaze::testsupport {

// The bytes a program holds through operator new, counted by the replacement in
// CountingAllocator.cpp: a program that links that file counts every allocation it makes.
class CountingAllocator {
public:
    static std::size_t heldBytes();
    // The most held since the last startPeak.
    static std::size_t peakBytes();
    static void startPeak();
};

}  // namespace honokaze::testsupport
