#pragma once

#include <windows.h>

namespace honokaze::bench {

// Milliseconds from the performance counter, the finest clock Windows (and Wine) offers.
class Stopwatch {
public:
    static double nowMs() {
        static const double perMs = [] {
            LARGE_INTEGER frequency;
            QueryPerformanceFrequency(&frequency);
            return static_cast<double>(frequency.QuadPart) / 1000.0;
        }();
        LARGE_INTEGER counter;
        QueryPerformanceCounter(&counter);
        return static_cast<double>(counter.QuadPart) / perMs;
    }

    Stopwatch() : start_(nowMs()) {}
    double elapsedMs() const { return nowMs() - start_; }
    void restart() { start_ = nowMs(); }

private:
    double start_;
};

}  // namespace honokaze::bench
