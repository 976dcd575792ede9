#pragma once

#include "BenchScene.h"
#include "DrawPath.h"
#include "pictures/Screenshot.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class FrameTimer;
struct DemoFile;
struct FrameProbe;
struct Game;
struct GameDriver;
class Window;

// One replay of a demo in one path and culling setting through the game's own pass, each pass timed like a
// bench frame (FrameTiming: start of the pass until its drawing is done, with the process's CPU time and
// minor faults and the GPU time where offered).
// The path and culling are the player's overrides, so the demo's F1 to F4 are ignored; the world is
// checked after every pass against the recording.
struct DemoReplay {
    struct Settings {
        DrawPath path = DrawPath::Immediate;
        bool culling = true;
        std::size_t passes = 0;          // 0: the whole demo
        bool blend = false;              // for the shader path
        std::vector<std::size_t> pictures; // passes (from 0) whose frame is captured, increasing
        // When given (borrowed), the passes swap this window's buffers and set its title like the game's; it
        // must be the open window whose context draws.
        Window* window = nullptr;
        const FrameProbe* probe = nullptr; // the frame goes through it (borrowed); none: the game's frame
        // Called after every pass (and its picture), with the game and its driver.
        std::function<void(Game& game, GameDriver& driver)> inspect;
    };

    bool started = false;
    bool matched = false;
    std::string error; // why it did not start, or where it replayed differently
    LoadFigures load;  // start-up to the first level, as the camera walk's load
    std::vector<FrameTiming> frames;
    std::vector<Screenshot> pictures;

    // `afterPass` is called after every pass with the number of passes played.
    static DemoReplay play(const DemoFile& demo, const Settings& settings, FrameTimer& timer,
                           const std::function<void(std::size_t)>& afterPass);
};
