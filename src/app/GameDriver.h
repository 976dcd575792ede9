#pragma once

#include "app/PassInput.h"

#include <functional>
#include <optional>
#include <string>

struct FrameProbe;
struct Game;
class Window;

// What differs between the programs that run the game: the game itself, the demo tool, the bench, the
// soak and the tests. All of them run the same start-up, passes and shutdown (Startup.h, MainLoop.h); a
// driver only says where time, keys and message answers come from and what is shown. Left as it is with
// a window given, it is the game.
struct GameDriver {
    // The window to open, to read keys from, to title and to swap; borrowed. Without one a GL context
    // must be current when the game starts, and nothing is shown.
    Window* window = nullptr;
    int width = 1024;
    int height = 600;
    // The level file to start instead of level 1, as the game would open it.
    std::string levelPath;
    // The seed of the random generator; without one, the integer part of the clock, as the game seeds it.
    std::optional<unsigned> seed;
    // Called once at the top of every pass; the clock then reads that value for the whole pass. Without it
    // the clock runs on during the pass, as in the game.
    std::function<double()> passClock;
    // The keys of each pass and whether the window is still open. Without it the window's, read once per
    // pass after its events were polled; no keys when there is no window.
    std::function<PassInput()> input;
    // Answers a message box (title, text). Without it the modal dialog is shown and waited for.
    std::function<void(const std::string& title, const std::string& text)> message;
    // Called at the end of every pass, also one that ended early; the game itself needs none.
    std::function<void(const Game& game)> passEnded;
    bool swapsBuffers = true; // of the window, when there is one
    bool setsTitle = true;    // of the window, when there is one
    // Sees the parts of every frame drawn (FrameProbe.h); borrowed. The game has none.
    const FrameProbe* probe = nullptr;
};

// The game's own input: polls the window's events, then reads every key once and the window's open state.
PassInput readWindowInput(Window& window);
