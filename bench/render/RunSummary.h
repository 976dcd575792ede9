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

    // Summary of a run; `immediate` (may be null) is the immediate-mode run of the same culling and monsters.
    static RunSummary of(const MeasuredRun& run, const MeasuredRun* immediate);
    // Nearest-rank percentile (0 to 100) of the values; 0 for none.
    static double percentile(std::vector<double> values, double percent);
    static double median(std::vector<double> values);
};
