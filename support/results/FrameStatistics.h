#pragma once

#include <cstddef>
#include <vector>

// The figures of a run of frame times, in milliseconds unless named otherwise. Percentiles are nearest-rank
// (the value below which the share of the frames lies, a frame that was measured); the median of an even
// count is the mean of the middle two. The lows are what frame-time loggers report: the mean frame rate of
// the slowest 1 % and 0.1 % of the frames (at least one frame), that is their count over their summed time.
struct FrameStatistics {
    std::size_t frames = 0;
    double mean = 0.0;
    double median = 0.0;
    double minimum = 0.0;
    double maximum = 0.0;
    double deviation = 0.0; // sample standard deviation; 0 for fewer than two frames
    double p95 = 0.0;
    double p99 = 0.0;
    double framesPerSecond = 0.0; // frames over their summed time
    double low1PercentFps = 0.0;
    double low01PercentFps = 0.0;

    // Every figure of the frame times; all zero for none.
    static FrameStatistics of(const std::vector<double>& milliseconds);
    // The middle value, or the mean of the middle two; 0 for none.
    static double medianOf(std::vector<double> values);
    // Nearest-rank percentile (0 to 100) of the values; 0 for none.
    static double percentile(std::vector<double> values, double percent);
    // The mean rate, in frames per second, of the slowest `share` (0 to 1) of the frames, at least one.
    static double lowFps(std::vector<double> milliseconds, double share);
};
