#pragma once

#include "CameraPath.h"
#include "DrawPath.h"
#include "app/Game.h"
#include "app/GameDriver.h"
#include "render/DrawStats.h"
#include "render/GlObjectCounts.h"
#include "render/RenderMode.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class FrameTimer;
class ReferencePaths;
class Window;
struct FrameProbe;

// What loading a level with all its models cost.
struct LoadFigures {
    double milliseconds = 0.0;   // start-up objects, level, scenery and monster models: read, meshes, lists, buffers
    std::size_t modelBytes = 0;  // Md2Model::memoryBytes of every loaded model
    GlObjectCounts objects;      // GL objects made by the load (buffer bytes included)
    int models = 0;
};

// One drawn frame: the wall time from the start of the frame until its drawing was read back (FrameTimer),
// the CPU time and minor page faults of the whole process meanwhile, the implementation's own time for the
// frame's commands where timer queries are offered, and what it sent.
struct FrameTiming {
    double milliseconds = 0.0;
    double cpuMilliseconds = 0.0;
    long minorFaults = 0;
    double gpuMilliseconds = -1.0; // negative: not offered, or not read yet (takeGpuTimes)
    std::size_t timerFrame = 0;    // the timer's number for the frame
    DrawStats stats;
};

// What a load that began at `started` with `before` GL objects live cost, once `game` has started.
LoadFigures measureLoad(const Game& game, std::chrono::steady_clock::time_point started, const GlObjectCounts& before);
// Runs one pass of the game's main loop, timed by `timer` until its drawing is done.
FrameTiming timedPass(Game& game, GameDriver& driver, FrameTimer& timer);
// Fills in the GPU times of frames that `timer` timed, once it has read all of them (it settles first).
void takeGpuTimes(std::vector<FrameTiming>& frames, FrameTimer& timer);
// The wall and GPU times of the frames, for the timing checks.
std::vector<double> wallTimesOf(const std::vector<FrameTiming>& frames);
std::vector<double> gpuTimesOf(const std::vector<FrameTiming>& frames);

// A level started the way the game starts it and drawn by the game's own pass, frame by frame along the
// bench's camera path. Each scene keeps its own game time, which the pass's clock reads; the random generator
// is seeded at load and again, from the seed and the frame number, at every step. So scenes loaded with the
// same seed and extra monsters draw the same frames whatever their render mode, also when several of them
// take turns.
// The walk is not a game: the damage grace is kept running so that monsters stay where they were spawned
// (they play their animation), the goal is out of reach, and no keys are down.
class BenchScene {
public:
    static constexpr double StartTime = 1000.0;    // game clock at load, seconds
    static constexpr double FrameStep = 1.0 / 30.0; // game clock step per frame, seconds

    BenchScene(int width, int height);
    ~BenchScene();
    BenchScene(const BenchScene&) = delete;
    BenchScene& operator=(const BenchScene&) = delete;

    // Loads the level and spawns `extraMonsters` more ghouls, trolls and zauberers on free cells in turn.
    // The game's console lines go to `console`. False when the level does not load.
    bool load(const std::string& levelPath, unsigned seed, int extraMonsters, std::string& console);

    // Builds the buffers of a reference path for every loaded model and routes their draws through it;
    // draw() then runs the game in mode 1. False (with the reason) when the path cannot be built.
    bool routeThrough(DrawPath path, bool blend, std::string& error);
    // The bytes in the reference path's buffers, 0 without one.
    std::size_t referenceBytes() const;
    // Estimates the memory of the display lists of the loaded models (PathMemory::estimateDisplayLists).
    std::size_t displayListBytes() const;

    // Advances the game clock, places hero and camera at the pose and animates the figures.
    void step(const PathPose& pose);
    // Runs one pass of the main loop (without title and buffer swap), timed by `timer`.
    FrameTiming draw(RenderMode mode, bool culling, FrameTimer& timer);
    // From now on the passes swap the window's buffers like the game's (the window is borrowed and must be
    // the one whose context draws), and the frame goes through the probe (borrowed; none: the game's frame).
    void showIn(Window& window, const FrameProbe* probe);
    Game& state() { return game; }
    GameDriver& seams() { return driver; }

    const LoadFigures& loadFigures() const { return figures; }
    Corridor corridor() const;
    Vec3 heroStart() const;
    int monsterCount() const;

private:
    void spawnExtraMonsters(int extraMonsters);
    char letterForKind(const std::string& name);

    Game game;
    GameDriver driver;
    std::unique_ptr<ReferencePaths> reference;
    LoadFigures figures;
    bool loaded = false;
    unsigned seed = 0;
    int frameNumber = 0;
    double gameTime = StartTime;
};
