#pragma once

#include "BenchOptions.h"
#include "BenchResults.h"

#include <string>
#include <vector>

class ProgressBar;
struct Screenshot;

// Measures one level after another: the mode validation first, then every render mode with every culling
// setting, then the scaling run. Each configuration loads the level into a scene of its own, so that all of
// them start from the same state and draw the same frames. The configurations of a group (all modes and
// cullings, or all modes of one monster count) take turns frame by frame, in an order that rotates, so that
// a busy moment of the machine falls on all of them alike instead of on whichever ran then.
class BenchRunner {
public:
    BenchRunner(const BenchOptions& options, const std::string& outputFolder, ProgressBar& progress);

    LevelResults runLevel(const std::string& name, const std::string& path);

    // Frames one level will draw with these options, for the progress bar.
    static long plannedFrames(const BenchOptions& options);
    // The render modes that must draw identical pixels.
    static const RenderMode ComparedModes[4];

private:
    // Loads a scene for the configuration; false (with the level's error set) when the level does not load.
    // `alone`: no other scene is loaded, so the load time counts for the level's load figures.
    bool loadScene(BenchScene& scene, LevelResults& level, int extraMonsters, bool alone);
    void validate(LevelResults& level);
    void measure(LevelResults& level, const std::vector<Configuration>& group, const std::string& text);
    void comparePictures(LevelResults& level, RenderMode mode, bool culling, int frame,
                         const Screenshot& reference, const Screenshot& picture);

    const BenchOptions& options;
    std::string outputFolder;
    ProgressBar& progress;
};
