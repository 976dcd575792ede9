/*
 * Reduces a run's frame timings to the figures shown for it. Rates come from summed time, and the
 * caller supplies the baseline run and the best rate, so a summary depends on no other runs than
 * those.
 */
#include "RunSummary.h"

#include "results/FrameStatistics.h"

#include <algorithm>
#include <utility>

double RunSummary::rateOf(const MeasuredRun& run)
{
    // Two frames of 10 and 30 ms give 2 / 0.04 = 50 frames per second; averaging their separate
    // rates of 100 and 33.3 would overstate it.
    double seconds = 0.0;
    for (const FrameTiming& frame : run.frames)
        seconds += frame.milliseconds / 1000.0;
    return seconds > 0.0 ? static_cast<double>(run.frames.size()) / seconds : 0.0;
}

double RunSummary::bestRateOf(const std::vector<const MeasuredRun*>& runs)
{
    double best = 0.0;
    // Null entries are skipped, and so are modes that draw no figures, whose rate would not be
    // comparable.
    for (const MeasuredRun* run : runs)
        if (run != nullptr && drawsFigures(run->configuration.mode))
            best = std::max(best, rateOf(*run));
    return best;
}

double RunSummary::percentile(std::vector<double> values, double percent)
{
    return FrameStatistics::percentile(std::move(values), percent);
}

double RunSummary::median(std::vector<double> values)
{
    return FrameStatistics::medianOf(std::move(values));
}

RunSummary RunSummary::of(const MeasuredRun& run, const MeasuredRun* immediate, double bestRate)
{
    RunSummary summary;
    // Returning the defaults here keeps the means below from dividing by zero.
    if (run.frames.empty())
        return summary;
    std::vector<double> times;
    double triangles = 0.0;
    double cpu = 0.0;
    double faults = 0.0;
    double gpu = 0.0;
    int gpuFrames = 0;
    for (const FrameTiming& frame : run.frames) {
        times.push_back(frame.milliseconds);
        triangles += frame.stats.triangles;
        cpu += frame.cpuMilliseconds;
        faults += static_cast<double>(frame.minorFaults);
        // A negative GPU time means unknown. Only known times are summed and counted, so frames of
        // 4, 6 and -1 ms average 5.
        if (frame.gpuMilliseconds >= 0.0) {
            gpu += frame.gpuMilliseconds;
            gpuFrames += 1;
        }
    }
    if (gpuFrames > 0)
        summary.gpuMilliseconds = gpu / gpuFrames;
    const auto frames = static_cast<double>(run.frames.size());
    summary.trianglesPerFrame = triangles / frames;
    summary.cpuMilliseconds = cpu / frames;
    summary.faultsPerFrame = faults / frames;
    summary.medianMilliseconds = median(times);
    summary.p95Milliseconds = percentile(times, 95.0);
    summary.framesPerSecond = rateOf(run);
    summary.megaTrianglesPerSecond = summary.trianglesPerFrame * summary.framesPerSecond / 1.0e6;
    const double immediateRate = immediate != nullptr ? rateOf(*immediate) : 0.0;
    if (immediateRate > 0.0)
        summary.relativeSpeed = summary.framesPerSecond / immediateRate;
    if (bestRate > 0.0 && drawsFigures(run.configuration.mode))
        summary.ofBest = summary.framesPerSecond / bestRate;
    return summary;
}
