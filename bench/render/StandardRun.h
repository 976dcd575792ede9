#pragma once

#include "BenchOptions.h"

#include <filesystem>
#include <set>
#include <string>

// The run dunmor-bench makes when no workload is given: the same set on every machine, so that its result
// files compare. Both castle levels and the shipped demo, every path, culling on and off, in fewer frames
// and passes than scripts/bench.sh's full run, so that it ends within about two minutes on llvmpipe on two
// cores: 40 measured frames after 5 warm-up frames per configuration (the full run: 120 after 15), 2 frames
// compared per path and culling (8), no scaling run (0, 50, 200 and 800 extra monsters), and the demo's
// first 300 passes in 2 rounds (all 2859 in 3).
struct StandardRun {
    static constexpr int Frames = 40;
    static constexpr int Warmup = 5;
    static constexpr int ValidateFrames = 2;
    static constexpr int DemoPasses = 300;
    static constexpr int DemoRounds = 2;

    // Makes the options the standard run's: its workloads and, for every count not given on the command line
    // (`given` holds the options' names, "--frames"), its count.
    static void apply(BenchOptions& options, const std::set<std::string>& given);
    // The shipped demo beside the staged bin folder (../Demos/castles.dmo); the Debian package lays its data
    // out the same way.
    static std::filesystem::path shippedDemo(const std::filesystem::path& bin);
};
