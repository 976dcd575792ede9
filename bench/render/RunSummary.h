#pragma once

#include "BenchResults.h"

#include <vector>

// The figures of one measured run that the table and the charts show.
struct RunSummary {
    double trianglesPerFrame = 0.0; // mean
    double medianMilliseconds = 0.0;
    double p95Milliseconds = 0.0;
    double framesPerSecond = 0.0;   // frames divided by their summed time
    double megaTrianglesPerSecond = 0.0;
    double relativeSpeed = 0.0;     // frames per second over those of immediate mode; 0 when unknown
    double ofBest = 0.0;            // frames per second over those of the fastest path; 0 when unknown
    double cpuMilliseconds = 0.0;   // mean CPU time of the process per frame
    double gpuMilliseconds = -1.0;  // mean GPU time of the frames that have one; negative: none has
    double faultsPerFrame = 0.0;    // mean minor page faults per frame

    // Summary of a run; `immediate` (may be null) is the immediate-mode run of the same culling and monsters,
    // `bestRate` the frames per second of the fastest path on the same frames (0: unknown).
    static RunSummary of(const MeasuredRun& run, const MeasuredRun* immediate, double bestRate = 0.0);
    // Frames divided by their summed time; 0 for none.
    static double rateOf(const MeasuredRun& run);
    // The highest rate of the runs that draw the figures (mode 5 does not), 0 for none.
    static double bestRateOf(const std::vector<const MeasuredRun*>& runs);
    // Nearest-rank percentile (0 to 100) of the values; 0 for none.
    static double percentile(std::vector<double> values, double percent);
    static double median(std::vector<double> values);
};
