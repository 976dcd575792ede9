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
    // Pixels a frame of a demo may differ from mode 1's in another path, where a pool mirrors a figure: 500 for
    // llvmpipe's mirror rounding; 0 demands the same bits, as every other implementation draws them.
    int mirrorPixels = 500;
    bool validate = true;
    bool measure = true;      // false: validate only
    bool ownDisplay = false;  // always start a private virtual display
    bool pictures = false;    // save the compared frames of immediate mode as picture files (PictureFile)
    // Take the frames apart instead of comparing paths (FrameAnatomy): in the first path and culling setting,
    // which are display lists and culling on unless --modes and --culling name others.
    bool anatomy = false;
    std::vector<bool> savings{true}; // the anatomy of the frame with its savings, without, or both (FrameProbe::savings)
    // The timing checks' floor under every frame, in milliseconds; 0: what reading back one pixel costs,
    // measured at the start (FrameTimer).
    double frameFloor = 0.0;
    // No workload was given: the standard run (StandardRun), whose demo is the shipped one beside the bin folder.
    bool standard = false;
    std::string resultsFile; // the result file; empty: results.json in the output folder
    // `dunmor-bench compare`: result files to compare instead of a run, and where the comparison goes (empty:
    // the first file's folder).
    struct Compare {
        std::vector<std::string> files;
        std::string outFolder;
    };
    bool comparing = false;
    Compare compare;
    // `dunmor-bench rank`: folders of kept results, one per GL implementation and named after it, and the pages
    // whose generated blocks get the tables.
    struct Rank {
        std::vector<std::string> folders;
        std::vector<std::string> pages;
    };
    bool ranking = false;
    Rank rank;
    // `dunmor-bench trim`: a result file written again without every frame's time.
    struct Trim {
        std::string in;
        std::string out;
    };
    bool trimming = false;
    Trim trim;
    bool help = false;
};

// The result of reading the command line: the options, or the reason they were refused.
struct ParsedOptions {
    bool ok = false;
    BenchOptions options;
    std::string error;
    std::string helpText; // with --help: the help of the run or of the subcommand given
};

// Reads the arguments after the program name. Every value is checked; the first bad one is named in `error`.
ParsedOptions parseBenchOptions(const std::vector<std::string>& arguments);

// The synopsis printed with every option error, ending in a newline.
std::string benchUsage();
// The synopsis, then a line or more per option with its default.
std::string benchHelpText();
