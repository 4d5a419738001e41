/*
 * Computes the mean and the nearest-rank quantiles of the samples, 0 when there are none.
 * Quantiles sort a copy, so values() keeps the order of adding.
 */
#include "bench/support/Samples.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace honokaze::bench {

double Samples::mean() const {
    if (values_.empty()) {
        return 0.0;
    }
    return std::accumulate(values_.begin(), values_.end(), 0.0) /
           static_cast<double>(values_.size());
}

double Samples::quantile(double share) const {
    if (values_.empty()) {
        return 0.0;
    }
    std::vector<double> sorted = values_;
    std::sort(sorted.begin(), sorted.end());
    // With 11 samples the median has rank ceil(5.5) = 6, index 5; with 4 it has rank 2, the lower
    // middle value.
    const double rank = std::ceil(share * static_cast<double>(sorted.size()));
    const std::size_t at = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
    return sorted[std::min(at, sorted.size() - 1)];
}

}  // namespace honokaze::bench
