#pragma once

#include "timing/TimingChecks.h"

#include <string>
#include <vector>

// The anatomy of the frames of one workload: what each part of the frame costs and how many fragments it
// makes (see FrameAnatomy).
struct Anatomy {
    struct Row {
        std::string part;          // "floor", "pool 1 reflection", ...
        double milliseconds = 0.0; // what leaving the part out saves: median over the measured frames
        double share = 0.0;        // of the whole frame
        // Fragments per window pixel: rasterized, passing the depth test, visible in the finished frame;
        // negative where not counted (a clear, the swap, the visible fragments of an off-screen target).
        double rasterized = -1.0;
        double passed = -1.0;
        double visible = -1.0;
    };

    std::string workload;  // the level or demo
    std::string error;     // why it could not be measured; empty when it was
    TimingVerdict timing;  // the timing checks of the passes and of the whole frames drawn again
    bool savings = true;   // the frame's savings were on
    int frames = 0;        // frames measured
    int countedFrames = 0; // frames whose fragments were counted
    std::vector<Row> parts;
    double wholeMilliseconds = 0.0; // the whole frame drawn again: median
    // The frame drawn again with every part left out: its own work outside the parts (light, matrices, the
    // pools' culling, counting what the parts would draw, the wait for the driver to finish): median.
    double restMilliseconds = 0.0;
    double passMilliseconds = 0.0;  // the passes as played (keys, updates, title and the first drawing): median
    double limitMilliseconds = -1.0; // the same frame with every visible pixel shaded once; negative: not measured

    double sumOfParts() const
    {
        double sum = 0.0;
        for (const Row& row : parts)
            sum += row.milliseconds;
        return sum;
    }
};
