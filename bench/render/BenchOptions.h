#pragma once

#include "DrawPath.h"

#include <string>
#include <vector>

// What one run of dunmor-bench measures and where it writes.
struct BenchOptions {
    // Level files as given: a path, or a level number n for the staged "CastleLevel<n>.txt".
    std::vector<std::string> levels;
    int frames = 120;         // measured frames per configuration
    int warmup = 15;          // frames drawn before measuring, not timed
    std::vector<DrawPath> modes{DrawPath::Immediate,    DrawPath::DrawArrays, DrawPath::DrawArraysAndVBO,
                                DrawPath::DisplayLists, DrawPath::GLCommands, DrawPath::Indexed,
                                DrawPath::Shader};
    std::vector<bool> culling{true, false};
    int width = 1024;
    int height = 600;
    std::vector<int> scaling{0, 50, 200, 800}; // extra monsters; empty: no scaling run
    std::string demoFile;     // a demo to replay as the workload instead of the camera walk on the levels
    int passes = 0;           // passes of the demo replayed per configuration; 0: all of them
    int rounds = 3;           // times every configuration replays the demo, in alternating order
    bool blend = false;       // the shader path blends key frames by time instead of showing the game's one
    std::string outputFolder = "bench-results";
    unsigned seed = 1;
    int validateFrames = 8;   // frames compared across modes 1 to 4
    bool validate = true;
    bool measure = true;      // false: validate only
    bool ownDisplay = false;  // always start a private virtual display
    bool pictures = false;    // save the compared frames of immediate mode as PNG files
    // Take the frames apart instead of comparing paths (FrameAnatomy): in the first path and culling setting,
    // which are display lists and culling on unless --modes and --culling name others.
    bool anatomy = false;
    std::vector<bool> savings{true}; // the anatomy of the frame with its savings, without, or both (FrameProbe::savings)
    // The timing checks' floor under every frame, in milliseconds; 0: what reading back one pixel costs,
    // measured at the start (FrameTimer).
    double frameFloor = 0.0;
    bool help = false;
};

// The result of reading the command line: the options, or the reason they were refused.
struct ParsedOptions {
    bool ok = false;
    BenchOptions options;
    std::string error;
};

// Reads the arguments after the program name. Every value is checked; the first bad one is named in `error`.
ParsedOptions parseBenchOptions(const std::vector<std::string>& arguments);

// The one-line synopsis printed with every option error.
std::string benchUsageLine();
// The synopsis with a line per option and its default.
std::string benchHelpText();
