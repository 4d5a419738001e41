#pragma once

#include <cstddef>
#include <vector>

namespace honokaze::bench {

// Measured values of one figure, in any unit, with the statistics the tables print.
class Samples {
public:
    void add(double value) { values_.push_back(value); }
    std::size_t count() const { return values_.size(); }
    bool empty() const { return values_.empty(); }

    double mean() const;
    // The value below which the given share (0 to 1) of the samples lie, nearest rank.
    double quantile(double share) const;
    double median() const { return quantile(0.5); }
    double p99() const { return quantile(0.99); }
    double max() const { return quantile(1.0); }
    const std::vector<double>& values() const { return values_; }

private:
    std::vector<double> values_;
};

}  // namespace honokaze::bench
