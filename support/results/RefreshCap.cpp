/*
 * Detects whether frame times are held to a display's refresh by testing them against a list of
 * common rates. The first rate whose interval passes three share tests is reported; if none does,
 * the result stays at its defaults.
 */
#include "results/RefreshCap.h"

#include <cmath>

namespace {

// Refresh rates of displays, lowest first.
constexpr double DisplayRates[] = {30.0, 50.0, 60.0, 72.0, 75.0, 85.0, 90.0, 100.0, 120.0, 144.0, 165.0, 180.0, 240.0, 360.0};

double shareOf(const std::vector<double>& values, int count)
{
    return values.empty() ? 0.0 : static_cast<double>(count) / static_cast<double>(values.size());
}

} // namespace

double RefreshCap::shareOnMultiples(const std::vector<double>& milliseconds, double intervalMs, int fewest, int most)
{
    int on = 0;
    for (double ms : milliseconds) {
        const double intervals = std::round(ms / intervalMs);
        // With `fewest` at 1, a frame time close to zero rounds to 0 intervals and is not counted.
        if (intervals >= fewest && intervals <= most && std::fabs(ms - intervals * intervalMs) <= Tolerance * intervalMs)
            ++on;
    }
    return shareOf(milliseconds, on);
}

double RefreshCap::shareFaster(const std::vector<double>& milliseconds, double intervalMs)
{
    int faster = 0;
    for (double ms : milliseconds)
        faster += ms < (1.0 - Tolerance) * intervalMs ? 1 : 0;
    return shareOf(milliseconds, faster);
}

RefreshCap RefreshCap::find(const std::vector<double>& milliseconds)
{
    RefreshCap cap;
    if (milliseconds.size() < static_cast<std::size_t>(MinFrames))
        return cap;
    for (double rate : DisplayRates) {
        const double interval = 1000.0 / rate;
        const double on = shareOnMultiples(milliseconds, interval, 1, MostIntervals);
        // Frames of 16.67 ms also lie on two intervals of 120 Hz (2 * 8.33), so lying on multiples
        // is not enough: a share must take exactly one interval, and few may be faster.
        if (on >= OnIntervalShare && shareOnMultiples(milliseconds, interval, 1, 1) >= OneIntervalShare &&
            shareFaster(milliseconds, interval) <= FasterShare) {
            cap.capped = true;
            cap.refreshHz = rate;
            cap.onInterval = on;
            return cap;
        }
    }
    return cap;
}
