#pragma once

#include "Anatomy.h"
#include "BenchOptions.h"
#include "BenchResults.h"
#include "FrameAnatomy.h"
#include "timing/FrameTimer.h"

#include <memory>
#include <string>
#include <vector>

class ProgressBar;
class Window;
struct DemoFile;
struct Screenshot;

// Measures one level after another: the validation first, then every path with every culling setting,
// then the scaling run. Each configuration loads the level into a scene of its own, so that all of them
// start from the same state and draw the same frames. The configurations of a group (all paths and
// cullings, or all paths of one monster count) take turns frame by frame, in an order that rotates, so that
// a busy moment of the machine falls on all of them alike instead of on whichever ran then.
// A demo is measured differently (see runDemo).
// Every frame is timed by one frame timer, made with the runner (the GL context must be current), and
// every measured run is checked against its figures (TimingChecks) into the level's timing verdict.
class BenchRunner {
public:
    BenchRunner(const BenchOptions& options, const std::string& outputFolder, ProgressBar& progress);

    LevelResults runLevel(const std::string& name, const std::string& path);
    // Replays the demo whole once per path and culling setting, one configuration after the other (the random
    // generator and the clock are global, so two replays cannot take turns), in rounds: every round in the
    // reverse order of the one before, so that a slow stretch of the machine falls on all configurations
    // alike. Every replay must check like the recording; in the first round the frames at evenly spread
    // passes are compared with mode 1's within DemoTolerance.
    LevelResults runDemo(const std::string& name, const std::string& path, const DemoFile& demo);

    // The anatomy of the level's camera walk (FrameAnatomy): warm-up frames, then the measured ones, drawn
    // in the window like the game's (it must be the open one) in the first path and culling setting.
    Anatomy anatomyOfWalk(const std::string& name, const std::string& path, Window& window, bool savings);
    // The same over a whole replay of the demo, measuring passes spread evenly over it.
    Anatomy anatomyOfDemo(const std::string& name, const DemoFile& demo, Window& window, bool savings);

    // Frames one level will draw with these options, for the progress bar.
    static long plannedFrames(const BenchOptions& options);
    // Passes the demo will play with these options.
    static long plannedPasses(const BenchOptions& options, long demoPasses);
    // The paths compared with mode 1: modes 2 to 4 always, the reference paths when they are measured.
    static std::vector<DrawPath> comparedPaths(const BenchOptions& options);
    // How far a path may be from mode 1: camera-walk frames, and real game frames of a demo, where frames
    // with a pool's mirror may differ in `mirrorPixels` more (BenchOptions::mirrorPixels).
    static Tolerance walkTolerance(DrawPath path);
    static Tolerance demoTolerance(DrawPath path, int mirrorPixels);

    // How the frames were timed, once they were.
    RunTiming timing() const;
    // The floor the timing checks hold every frame to: --frame-floor, or what reading back one pixel costs.
    double frameFloor() const;

private:
    // Loads a scene for the configuration; false (with the level's error set) when the level does not load.
    // `alone`: no other scene is loaded, so the load time counts for the level's load figures.
    bool loadScene(BenchScene& scene, LevelResults& level, int extraMonsters, bool alone, DrawPath path);
    void measureMemory(LevelResults& level);
    FrameAnatomy::Options anatomyOptions(bool savings, bool poolsTogether) const;
    // The anatomy's result with the passes' own times and timing checks.
    Anatomy anatomyWithPasses(FrameAnatomy& anatomy, const std::string& name, std::vector<FrameTiming> passes) const;
    bool replayDemo(LevelResults& level, const DemoFile& demo, const Configuration& configuration,
                    std::size_t passes, const std::vector<std::size_t>& sampled, std::vector<Screenshot>& reference,
                    std::vector<FrameTiming>& frames);
    // One run of the rounds' frames: each pass's figures are the medians of its rounds.
    static MeasuredRun mergedRounds(const Configuration& configuration,
                                    const std::vector<std::vector<FrameTiming>>& rounds);
    void validate(LevelResults& level);
    // The timing checks of one run's frames, named `what` in their lines.
    TimingVerdict checkTiming(const std::string& what, const std::vector<FrameTiming>& frames) const;
    void measure(LevelResults& level, const std::vector<Configuration>& group, const std::string& text);
    void checkPicture(LevelResults& level, DrawPath mode, bool culling, int frame, std::size_t index,
                      const Tolerance& allowed, std::vector<Screenshot>& reference, Screenshot picture);
    void comparePictures(LevelResults& level, DrawPath mode, bool culling, int frame, const Tolerance& allowed,
                         const Screenshot& reference, const Screenshot& picture);

    const BenchOptions& options;
    std::string outputFolder;
    ProgressBar& progress;
    std::unique_ptr<FrameTimer> timer;
};
