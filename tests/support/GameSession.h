#pragma once

#include "app/Game.h"
#include "app/GameDriver.h"
#include "processes/ConsoleCapture.h"
#include "support/Stage.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The game in this process, started on a level text in a stage with the generated assets, for GL tests
// that run real passes of the main loop with the game's own code. Keys come from the test, message boxes
// are answered at once and kept, nothing is shown; the clock is whatever the test froze it at.
class GameSession {
public:
    // Writes the level as level 1 (and, when given, a second one as level 2) of a fresh stage and starts it;
    // started() tells whether it loaded. `setUp` may change the driver before the start. `assetStage`, when
    // given, is a staged folder whose models and textures stand in for the build's.
    explicit GameSession(const std::string& levelText, const std::string& level2Text = "",
                         const std::function<void(GameDriver&)>& setUp = {}, const std::string& assetStage = "");
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    bool started() const { return loaded; }
    Game& game() { return state; }
    GameDriver& driver() { return seams; }
    // One pass of the main loop with these keys down; the frame's totals are in game().frameStats.
    void pass(KeySet keys = KeySet{});
    std::vector<std::string> consoleLines() const { return console.lines(); }
    // The texts of the message boxes answered so far.
    const std::vector<std::string>& messages() const { return answered; }

    // Where test pictures go: build/screenshots.
    static std::string screenshotFolder();

private:
    Stage stage;
    std::unique_ptr<ScopedWorkDir> inBin;
    ConsoleCapture console;
    Game state;
    GameDriver seams;
    KeySet keysOfPass;
    std::vector<std::string> answered;
    bool loaded = false;
};
