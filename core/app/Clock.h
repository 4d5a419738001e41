#pragma once

#include <cstdint>

namespace honokaze {

// The time the shuffle seeds its generator from; tests replace it.
class Clock {
public:
    virtual ~Clock() = default;
    // A high-resolution count that differs between two calls in quick succession.
    virtual std::uint64_t now() const = 0;
};

}  // namespace honokaze
