#include "core/picture/ResampleAxis.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace honokaze {

void ResampleAxis::prepare(int sourceLength, int targetLength) {
    if (sourceLength < 1 || targetLength < 1) {
        throw std::invalid_argument("a side of no pixels");
    }
    if (sourceLength == sourceLength_ && targetLength == targetLength_) {
        return;
    }
    sourceLength_ = sourceLength;
    targetLength_ = targetLength;
    runs_.clear();
    exact_.clear();
    if (targetLength > sourceLength) {
        interpolate();
    } else {
        averageAreas();
    }
    padRuns();
}

void ResampleAxis::beginTarget(int firstSource) {
    runs_.push_back({firstSource, 0});
}

void ResampleAxis::addWeight(int weight) {
    exact_.push_back(static_cast<std::int16_t>(weight));
    ++runs_.back().count;
}

void ResampleAxis::averageAreas() {
    // Measured in 1 / targetLength of a source pixel, source pixel i spans [i T, (i + 1) T)
    // and target pixel t spans [t S, (t + 1) S). Each weight is the rounded running total of
    // the overlaps less the one before, so that the weights add up to kOne exactly.
    const std::int64_t s = sourceLength_;
    const std::int64_t t = targetLength_;
    auto rounded = [s](std::int64_t covered) {
        return static_cast<int>((covered * kOne + s / 2) / s);
    };
    for (std::int64_t target = 0; target < t; ++target) {
        const std::int64_t begin = target * s;
        const std::int64_t end = begin + s;
        beginTarget(static_cast<int>(begin / t));
        std::int64_t covered = 0;
        int given = 0;
        for (std::int64_t source = begin / t; source * t < end; ++source) {
            covered += std::min((source + 1) * t, end) - std::max(source * t, begin);
            const int total = rounded(covered);
            addWeight(total - given);
            given = total;
        }
    }
}

void ResampleAxis::interpolate() {
    // The centre of target pixel t lies at ((2 t + 1) S - T) / (2 T) in source pixels, between
    // source pixel `near` and the next; before the first centre and past the last the edge
    // pixel holds.
    const std::int64_t s = sourceLength_;
    const std::int64_t t = targetLength_;
    for (std::int64_t target = 0; target < t; ++target) {
        const std::int64_t position = std::max<std::int64_t>((2 * target + 1) * s - t, 0);
        std::int64_t near = position / (2 * t);
        std::int64_t part = position % (2 * t);
        if (near >= s - 1) {
            near = s - 1;
            part = 0;
        }
        const auto next = static_cast<int>((part * kOne + t) / (2 * t));
        beginTarget(static_cast<int>(next < kOne ? near : near + 1));
        if (next < kOne) {
            addWeight(kOne - next);
        }
        if (next > 0) {
            addWeight(next);
        }
    }
}

void ResampleAxis::padRuns() {
    // Every run as long as the longest, moved back from the far edge where it would pass it,
    // the weights it gains 0: a loop of a fixed count is several times quicker than one that
    // asks each pixel's.
    tapCount_ = 0;
    for (const Run& run : runs_) {
        tapCount_ = std::max(tapCount_, run.count);
    }
    first_.resize(runs_.size());
    // One weight more at the end, so that the last can be read as the first of a pair.
    weights_.assign(runs_.size() * static_cast<std::size_t>(tapCount_) + 1, 0);
    auto from = exact_.begin();
    for (std::size_t t = 0; t < runs_.size(); ++t) {
        first_[t] = std::min(runs_[t].first, sourceLength_ - tapCount_);
        const auto at = t * static_cast<std::size_t>(tapCount_) +
                        static_cast<std::size_t>(runs_[t].first - first_[t]);
        std::copy_n(from, runs_[t].count, weights_.begin() + static_cast<std::ptrdiff_t>(at));
        from += runs_[t].count;
    }
}

ResampleAxis::Span ResampleAxis::targetsTaking(int begin, int end) const {
    // Runs only move forward: skip those that end before begin, take those that start before
    // end. The weights padding added take nothing.
    auto run = [this](int target) { return runs_[static_cast<std::size_t>(target)]; };
    Span span{0, 0};
    while (span.begin < targetLength_ && run(span.begin).first + run(span.begin).count <= begin) {
        ++span.begin;
    }
    span.end = span.begin;
    while (span.end < targetLength_ && run(span.end).first < end) {
        ++span.end;
    }
    return span;
}

void ResampleAxis::cuts(int begin, int end, int step, std::vector<int>& starts,
                        std::vector<int>& ends) const {
    // The padded runs only move forward: one walk over them serves every cut.
    const auto count = static_cast<std::size_t>((end - begin + step - 1) / step) + 1;
    starts.resize(count);
    ends.resize(count);
    int start = 0;
    int past = 0;
    for (std::size_t c = 0; c < count; ++c) {
        const int cut = std::min(end, begin + static_cast<int>(c) * step);
        while (start < targetLength_ && first_[static_cast<std::size_t>(start)] < cut) {
            ++start;
        }
        while (past < targetLength_ && first_[static_cast<std::size_t>(past)] + tapCount_ <= cut) {
            ++past;
        }
        starts[c] = start;
        ends[c] = past;
    }
}

ResampleAxis::Span ResampleAxis::sourcesOf(int begin, int end) const {
    if (begin >= end) {
        return {0, 0};
    }
    return {first_[static_cast<std::size_t>(begin)],
            first_[static_cast<std::size_t>(end - 1)] + tapCount_};
}

}  // namespace honokaze
