/*
 * Fills and names one measured configuration: the setters replace earlier figures with those of
 * new frame times, and group() and sameConfiguration() tell which entries belong together.
 */
#include "results/ResultEntry.h"

#include "results/RefreshCap.h"

std::string ResultEntry::group() const
{
    return workload + " " + kind + ", " + setting();
}

std::string ResultEntry::setting() const
{
    if (kind == "scaling")
        return "+" + std::to_string(extraMonsters) + " monsters";
    return culling ? "culling on" : "culling off";
}

bool ResultEntry::sameConfiguration(const ResultEntry& other) const
{
    return workload == other.workload && kind == other.kind && path == other.path && culling == other.culling &&
           extraMonsters == other.extraMonsters;
}

void ResultEntry::setFrames(const std::vector<double>& milliseconds, double meanTriangles, bool keepEveryFrame)
{
    // The triangle rate below reads framesPerSecond, so the statistics come first: 2000 triangles
    // at 50 frames per second give 100000.
    frameMs = FrameStatistics::of(milliseconds);
    trianglesPerFrame = meanTriangles;
    trianglesPerSecond = trianglesPerFrame * frameMs.framesPerSecond;
    frameTimes = keepEveryFrame ? milliseconds : std::vector<double>{};
}

void ResultEntry::setGpuFrames(const std::vector<double>& milliseconds, bool keepEveryFrame)
{
    std::vector<double> known;
    for (double ms : milliseconds)
        if (ms >= 0.0)
            known.push_back(ms);
    // Cleared before the early return so that no earlier GPU figures stay. With {2, -1, 4} the
    // statistics cover two frames, while the kept list holds all three, one for each frame drawn.
    gpuMs.reset();
    gpuFrameTimes.clear();
    if (known.empty())
        return;
    gpuMs = FrameStatistics::of(known);
    if (keepEveryFrame)
        gpuFrameTimes = milliseconds;
}

void ResultEntry::findDisplayCap(const std::vector<double>& milliseconds)
{
    const RefreshCap cap = RefreshCap::find(milliseconds);
    cappedByDisplay = cap.capped;
    refreshHz = cap.refreshHz;
}
