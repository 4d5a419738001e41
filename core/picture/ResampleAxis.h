#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace honokaze {

// How one side of a picture maps onto one side of its target: for each target pixel, the run
// of source pixels it takes and their weights in units of 1 / kOne, which add up to kOne. All
// runs have the same count of taps, those of shorter runs weighing 0.
// Shrinking averages the area a target pixel covers (each source pixel weighted by the part of
// it that lies inside); enlarging interpolates linearly between the two source pixels nearest
// to the target pixel's centre, the pixel centres aligned and the edges held; equal lengths
// copy.
class ResampleAxis {
public:
    static constexpr int kShift = 14;
    static constexpr int kOne = 1 << kShift;

    struct Taps {
        int first;                    // the first source pixel
        int count;                    // the same for every target pixel
        const std::int16_t* weights;  // and one more readable after the last
    };
    struct Span {
        int begin;
        int end;
    };

    // Works the weights out for the lengths (both at least 1), reusing its memory; nothing
    // when they are the lengths it has.
    void prepare(int sourceLength, int targetLength);

    int sourceLength() const { return sourceLength_; }
    int targetLength() const { return targetLength_; }
    Taps taps(int target) const {
        const auto at = static_cast<std::size_t>(target);
        return {first_[at], tapCount_, weights_.data() + at * static_cast<std::size_t>(tapCount_)};
    }
    // The target pixels that take any source pixel of [begin, end).
    Span targetsTaking(int begin, int end) const;
    // For the source pixels from begin to end cut every step pixels, at each cut c (begin +
    // c step, end the last): the first target pixel whose taps start at the cut or after it
    // (starts[c]), and the first whose taps, those weighing 0 included, end past it (ends[c]).
    // The targets whose taps all lie between cuts i and j are [starts[i], max(starts[i],
    // ends[j])).
    void cuts(int begin, int end, int step, std::vector<int>& starts, std::vector<int>& ends) const;
    // The source pixels that the taps of the target pixels of [begin, end) read: the first of
    // the first to the last of the last, as runs only move forward.
    Span sourcesOf(int begin, int end) const;

private:
    void averageAreas();
    void interpolate();
    struct Run {
        int first;
        int count;
    };

    void beginTarget(int firstSource);
    void addWeight(int weight);
    void padRuns();

    int sourceLength_ = 0;
    int targetLength_ = 0;
    std::vector<Run> runs_;              // by target pixel: the source pixels it takes
    std::vector<std::int16_t> exact_;    // their weights, run after run
    int tapCount_ = 0;                   // of every target pixel
    std::vector<int> first_;             // by target pixel, of the padded run
    std::vector<std::int16_t> weights_;  // tapCount_ a target pixel
};

}  // namespace honokaze
