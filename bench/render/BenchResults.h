#pragma once

#include "BenchScene.h"
#include "CameraPath.h"
#include "DrawPath.h"
#include "PathMemory.h"
#include "timing/TimingChecks.h"

#include <string>
#include <vector>

// One measured configuration of a level.
struct Configuration {
    enum class Run { Modes, Scaling };

    Run run = Run::Modes;
    DrawPath mode = DrawPath::Immediate;
    bool culling = true;
    int extraMonsters = 0;

    // "1 Immediate", "ref Indexed"
    static std::string modeLabel(DrawPath mode);
};

// The measured frames of one configuration, in drawing order.
struct MeasuredRun {
    Configuration configuration;
    std::vector<FrameTiming> frames;
    int monsters = 0; // in the level, extra ones included
    // A demo replayed in rounds: the median frame time of each round, in the order of the rounds. Its frames
    // are then the medians of each pass over the rounds.
    std::vector<double> roundMedians;
};

// A frame drawn by a path whose pixels differ from mode 1's beyond what the path is allowed.
struct PixelMismatch {
    int frame = 0;
    DrawPath mode = DrawPath::Immediate;
    bool culling = true;
    int differingPixels = 0;   // pixels with any channel changed
    int largestDifference = 0; // largest channel difference, 0 to 255
    int firstX = 0;
    int firstY = 0;
    std::string picture; // picture file of the differing frame (PictureFile), when it could be written
};

// How far a path may be from mode 1 in a frame: at most `pixels` changed pixels, none by more than
// `channel` in a channel.
struct Tolerance {
    int pixels = 0;
    int channel = 0;

    bool exact() const { return pixels == 0; }
};

// What comparing one path with mode 1 found over every compared frame and culling setting.
struct PathComparison {
    DrawPath mode = DrawPath::Immediate;
    Tolerance allowed;
    int frames = 0;
    int framesDiffering = 0;
    int mostPixels = 0;        // changed pixels in the frame with most of them
    int largestDifference = 0; // largest channel difference in any frame
};

// The outcome of drawing the same frames in every path and comparing them with mode 1.
struct ValidationResult {
    bool ran = false;
    int framesCompared = 0;
    std::vector<PathComparison> paths;     // in the order the paths were compared
    std::vector<PixelMismatch> mismatches; // frames beyond their path's tolerance
    std::vector<std::string> failures;     // runs that could not be compared (a replay that differed)

    bool passed() const { return ran && mismatches.empty() && failures.empty(); }
    PathComparison& comparison(DrawPath mode, const Tolerance& allowed);
};

// How a run timed its frames (FrameTimer), for its report.
struct RunTiming {
    double readbackMilliseconds = -1.0; // one pixel read back on an idle pipeline; negative: nothing timed
    double floorMilliseconds = -1.0;    // the floor the checks held every frame to
    bool floorGiven = false;            // by --frame-floor rather than the readback
    bool gpuOffered = false;            // timer queries gave GPU times
};

// Everything measured on one level, or on the replays of a demo.
struct LevelResults {
    std::string name; // file name without folder and extension
    std::string path;
    bool demo = false;  // the workload is a demo replayed whole per configuration, not the camera walk
    int demoPasses = 0; // passes replayed per configuration
    int demoRounds = 0; // times every configuration replayed them
    int demoRecorded = 0;
    bool loaded = false;
    std::string loadError;
    Corridor corridor;
    int levelMonsters = 0;
    LoadFigures firstLoad;
    PathMemory memory;
    // Loads of the level made while no other scene of the bench was loaded, first one first. The loads of
    // the measured runs are not among them: those share the memory with the other scenes of their run.
    std::vector<double> loadMilliseconds;
    ValidationResult validation;
    std::vector<MeasuredRun> runs;        // mode runs first, then scaling runs
    TimingVerdict timing;                 // the timing checks of every measured run (of every round of a demo)

    // The run of a configuration, or null when it was not measured.
    const MeasuredRun* find(Configuration::Run run, DrawPath mode, bool culling, int extraMonsters) const;
    // The scaling point of a mode: its scaling run, or for no extra monsters the mode run without culling,
    // which draws the same frames.
    const MeasuredRun* findScaling(DrawPath mode, int extraMonsters) const;
};
