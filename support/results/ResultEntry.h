#pragma once

#include "results/FrameStatistics.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The bytes a way of drawing holds for a workload's models.
struct PathMemoryBytes {
    std::uint64_t cpuMeshes = 0;
    std::uint64_t bufferObjects = 0;
    std::uint64_t displayLists = 0; // an estimate: GL reports none of it
    std::uint64_t total() const { return cpuMeshes + bufferObjects + displayLists; }
};

// One measured configuration of a run: a workload drawn by one path with one culling setting (and, for the
// scaling run, a number of extra monsters), its frames' figures and what checking its pictures found.
struct ResultEntry {
    std::string workload;  // "CastleLevel1", "castles"
    std::string kind;      // "walk" (the camera walk), "scaling", "demo" (the bench's replays), "timedemo"
    std::string path;      // "1" to "5", "indexed", "shader"
    std::string pathName;  // "Immediate", ..., "Indexed", "Shader"
    std::string pathLabel; // "1 Immediate", "ref Indexed"
    bool drawsFigures = true; // false for mode 5, which gives the frame without the models
    bool culling = true;
    int extraMonsters = 0;
    int monsters = 0;

    FrameStatistics frameMs;
    double trianglesPerFrame = 0.0;  // mean
    double trianglesPerSecond = 0.0; // triangles per frame times frames per second
    double cpuMsPerFrame = 0.0;      // mean CPU time of the whole process per frame
    // The implementation's own time per frame, of the frames it gave one for (gpuMs->frames of them).
    std::optional<FrameStatistics> gpuMs;
    std::optional<PathMemoryBytes> memory;

    // "passed" (within the path's tolerance of mode 1), "failed", "reference" (mode 1 itself), "not compared"
    // (mode 5, or a path the validation left out), "not run"
    std::string validation = "not run";
    std::string validationDetail; // what the comparison found, in words; may be empty

    bool cappedByDisplay = false; // the frames piled up at a refresh interval (findDisplayCap)
    double refreshHz = 0.0;

    std::vector<double> frameTimes;    // every frame's time in ms, in drawing order; empty when not kept
    std::vector<double> gpuFrameTimes; // the same for the GPU time, negative where a frame has none; empty
                                       // when not measured

    // The configuration without the path: entries with the same group are drawn from the same frames.
    std::string group() const;
    // What the group sets besides the workload: "culling on", "culling off", "+50 monsters".
    std::string setting() const;
    bool sameConfiguration(const ResultEntry& other) const;
    // The figures of these frame times put in: the statistics and the triangle rate; every frame's time too
    // when asked to keep them.
    void setFrames(const std::vector<double>& milliseconds, double meanTriangles, bool keepEveryFrame);
    // The GPU times of the same frames, negative for a frame without one: their statistics, and every
    // frame's when asked to keep them; none at all when no frame has one.
    void setGpuFrames(const std::vector<double>& milliseconds, bool keepEveryFrame);
    // Whether these frames, which ended in a buffer swap, were held to a display's refresh (RefreshCap).
    void findDisplayCap(const std::vector<double>& milliseconds);
};
