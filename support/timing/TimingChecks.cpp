/*
 * Judges a run's frame times with three independent checks, each adding at most one line to a
 * shared verdict. TimingChecks::of() runs them all, so one failure does not hide another, and a
 * run without frames passes unchecked.
 */
#include "timing/TimingChecks.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <numeric>

namespace {

// Sorts its own copy, so the caller's values stay in frame order and keep matching the GPU times
// by index. The list must not be empty; checkSpread() ensures that by returning early on short
// runs.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

std::string format(const char* pattern, double a, double b = 0.0, double c = 0.0)
{
    char text[200];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

void checkFloor(TimingVerdict& verdict, const std::string& what, const std::vector<double>& wall, double floor)
{
    const double least = TimingChecks::FloorShare * floor;
    const auto below = std::count_if(wall.begin(), wall.end(), [least](double ms) { return ms < least; });
    // Compares counts without rounding: 100 frames may have 1 below the limit, 150 frames also 1
    // (1.5 allowed), and 50 frames none. With a floor of 0.4 ms the limit is 0.3 ms.
    if (static_cast<double>(below) <= TimingChecks::FloorOutlierShare * static_cast<double>(wall.size()))
        return;
    verdict.fail(what + ": " + std::to_string(below) + " of " + std::to_string(wall.size()) +
                 format(" frames took less than three quarters of reading back one pixel (%.4f ms), the fastest "
                        "%.4f ms",
                        floor, *std::min_element(wall.begin(), wall.end())));
}

void checkSpread(TimingVerdict& verdict, const std::string& what, const std::vector<double>& wall)
{
    if (wall.size() < TimingChecks::SpreadFrames)
        return;
    const double mean = std::accumulate(wall.begin(), wall.end(), 0.0) / static_cast<double>(wall.size());
    const double middle = median(wall);
    // Both limits must be exceeded. With a median of 1 ms a mean of 3.5 ms passes (above 3, but
    // within 1 + 3), while 4.5 ms fails; with a median of 2 ms the factor decides, at 6 ms.
    if (mean <= TimingChecks::MeanOverMedian * middle || mean <= middle + TimingChecks::SpreadSlackMilliseconds)
        return;
    verdict.fail(what + format(": the mean frame (%.3f ms) is %.1f times the median (%.3f ms), more than ", mean,
                               middle > 0.0 ? mean / middle : 0.0, middle) +
                 format("%.0f", TimingChecks::MeanOverMedian));
}

void checkGpu(TimingVerdict& verdict, const std::string& what, const std::vector<double>& wall,
              const std::vector<double>& gpu)
{
    std::size_t above = 0;
    std::size_t worst = 0;
    for (std::size_t k = 0; k < std::min(wall.size(), gpu.size()); ++k) {
        // A frame of 10 ms may have up to 11.1 ms of GPU time. Unknown times are negative and so
        // pass here.
        if (gpu[k] <= TimingChecks::GpuOverWall * wall[k] + TimingChecks::GpuSlackMilliseconds)
            continue;
        // The worst frame is the one with the largest difference in milliseconds, not the largest
        // ratio; the first offender is taken without comparison, since `worst` does not yet point
        // at one.
        if (above == 0 || gpu[k] - wall[k] > gpu[worst] - wall[worst])
            worst = k;
        above += 1;
    }
    if (above == 0)
        return;
    verdict.fail(what + ": " + std::to_string(above) + " of " + std::to_string(wall.size()) +
                 format(" frames took less than their GPU time, by up to %.3f ms (%.3f ms of GPU time in %.3f ms)",
                        gpu[worst] - wall[worst], gpu[worst], wall[worst]));
}

} // namespace

void TimingVerdict::fail(const std::string& line)
{
    trusted = false;
    failures.push_back(line);
}

void TimingVerdict::add(const TimingVerdict& other)
{
    for (const std::string& line : other.failures)
        fail(line);
}

TimingVerdict TimingChecks::of(const std::string& what, const std::vector<double>& wall,
                               const std::vector<double>& gpu, double floorMilliseconds)
{
    TimingVerdict verdict;
    if (wall.empty())
        return verdict;
    checkFloor(verdict, what, wall, floorMilliseconds);
    checkSpread(verdict, what, wall);
    checkGpu(verdict, what, wall, gpu);
    return verdict;
}
