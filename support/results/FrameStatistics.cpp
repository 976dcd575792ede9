/*
 * Turns frame times into summary figures. The whole summary sorts one copy of the times and
 * derives every field from it, while the single-figure functions take their list by value and can
 * reorder it without touching the caller's. Empty input gives zeros throughout.
 */
#include "results/FrameStatistics.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace {

double medianOfSorted(const std::vector<double>& sorted)
{
    const std::size_t n = sorted.size();
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
}

// Frames over summed time, not a mean of single rates: 10 ms and 30 ms give 2 * 1000 / 40 = 50. A
// total of zero gives 0 instead of a division by zero.
double rateOf(double frames, double milliseconds)
{
    return milliseconds > 0.0 ? frames * 1000.0 / milliseconds : 0.0;
}

} // namespace

double FrameStatistics::medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return medianOfSorted(values);
}

double FrameStatistics::percentile(std::vector<double> values, double percent)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    // The rank counts from 1: for 50 values, the 95th percentile has rank ceil(47.5) = 48, so
    // index 47. Rank 0 goes to the first value.
    const double rank = std::ceil(percent / 100.0 * static_cast<double>(values.size()));
    const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
    return values[std::min(index, values.size() - 1)];
}

double FrameStatistics::lowFps(std::vector<double> milliseconds, double share)
{
    if (milliseconds.empty())
        return 0.0;
    // 250 frames at a share of 0.01 give 2 and at 0.001 give 0, raised to 1. The small addend
    // keeps a product that rounding left just under a whole number from losing a frame.
    const auto count = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::floor(share * static_cast<double>(milliseconds.size()) + 1e-9)));
    std::partial_sort(milliseconds.begin(), milliseconds.begin() + static_cast<std::ptrdiff_t>(count),
                      milliseconds.end(), std::greater<double>());
    const double slowest = std::accumulate(milliseconds.begin(), milliseconds.begin() + static_cast<std::ptrdiff_t>(count), 0.0);
    return rateOf(static_cast<double>(count), slowest);
}

FrameStatistics FrameStatistics::of(const std::vector<double>& milliseconds)
{
    FrameStatistics s;
    if (milliseconds.empty())
        return s;
    std::vector<double> sorted = milliseconds;
    std::sort(sorted.begin(), sorted.end());
    const auto n = static_cast<double>(sorted.size());
    const double sum = std::accumulate(sorted.begin(), sorted.end(), 0.0);
    s.frames = sorted.size();
    s.mean = sum / n;
    s.median = medianOfSorted(sorted);
    s.minimum = sorted.front();
    s.maximum = sorted.back();
    if (sorted.size() > 1) {
        double squares = 0.0;
        for (double ms : sorted)
            squares += (ms - s.mean) * (ms - s.mean);
        s.deviation = std::sqrt(squares / (n - 1.0));
    }
    s.p95 = percentile(sorted, 95.0);
    s.p99 = percentile(sorted, 99.0);
    s.framesPerSecond = rateOf(n, sum);
    s.low1PercentFps = lowFps(sorted, 0.01);
    s.low01PercentFps = lowFps(sorted, 0.001);
    return s;
}
