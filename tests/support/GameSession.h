#pragma once

#include "app/Game.h"
#include "processes/ConsoleCapture.h"
#include "support/Stage.h"

#include <memory>
#include <string>

// The game's objects in this process, started on a level text in a stage with the generated assets,
// for GL tests that render real frames with the game's own code (no window loop, no keys, no dialogs).
class GameSession {
public:
    // Writes the level as level 1 of a fresh stage and starts it; started() tells whether it loaded.
    explicit GameSession(const std::string& levelText);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    bool started() const { return loaded; }
    Game& game() { return state; }
    // One pass of the main loop; the frame's totals are in game().frameStats.
    void pass();
    std::vector<std::string> consoleLines() const { return console.lines(); }

    // Where test pictures go: build/screenshots.
    static std::string screenshotFolder();

private:
    Stage stage;
    std::unique_ptr<ScopedWorkDir> inBin;
    ConsoleCapture console;
    Game state;
    bool loaded = false;
};
