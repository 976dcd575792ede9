#pragma once

#include "processes/Subprocess.h"
#include "processes/VirtualDisplay.h"
#include "support/Stage.h"
#include "support/X11Tools.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;

// Exit status of a game run that a sanitizer reported on (an error, a leak, undefined behaviour): distinct
// from every status of the game itself, so that a report can never pass for a documented ending.
constexpr int SanitizerExitCode = 86;
// The sanitizer option variables of the test's environment with that exit status added; harmless in a
// build without sanitizers.
std::vector<std::string> sanitizerEnvironment();

// The console lines the game ends with when it shuts down normally.
extern const std::vector<std::string> ShutdownLines;

// How the game is started: the Linux build's binary, or the Windows build's through Wine.
struct GameCommand {
    std::vector<std::string> argv;  // the program and its arguments
    std::vector<std::string> env;   // added to the environment
    bool windowsLineEnds = false;   // console lines end in "\r\n"
    bool mergeStderr = false;       // standard error among the console lines
};

// The game started in a folder on a virtual display, with its console collected line by line and its window
// and dialogs reachable through X11Tools.
class GameProcess {
public:
    // The Linux game in the stage's bin folder on a virtual display of its own.
    explicit GameProcess(const Stage& stage);
    // The game started by another command (an installed one, say) in `workDir`, on a display of its own.
    GameProcess(const std::vector<std::string>& command, const std::string& workDir);
    // Any command of the game in `workDir`, on a display that lives longer than the game.
    GameProcess(const std::string& workDir, const VirtualDisplay& display, const GameCommand& command);

    Subprocess& process() { return *game; }
    const X11Tools& x11() const { return tools; }
    std::vector<std::string> lines() const { return game->lines(); }
    // The last count console lines, or all of them when there are fewer.
    std::vector<std::string> lastLines(std::size_t count) const;
    bool waitForLine(const std::string& line, std::chrono::milliseconds timeout = 20s) const
    {
        return game->waitForLine(line, timeout);
    }

    // Waits for the game window (its title starts with "Dunmor:") and focuses it; empty id on time-out.
    std::string waitForGameWindow(std::chrono::milliseconds timeout = 30s);
    std::string title() const;
    // Presses and releases a key in the game window, held long enough for several frames, and returns once
    // the game has read the key up (or the window is gone), so that a next press counts as a press of its own.
    void press(const std::string& key, std::chrono::milliseconds hold = 150ms);
    // Waits until the game has begun `passes` more passes: its title changes with each. False when the time
    // ran out or the window went away first.
    bool waitForPasses(int passes, std::chrono::milliseconds timeout = 10s) const;
    // Presses and releases a key in the game window with nothing in between, within one pass.
    void tap(const std::string& key);
    void hold(const std::string& key) { tools.keyDown(key); }
    void release(const std::string& key) { tools.keyUp(key); }
    // Focuses the game window and holds W until the goal dialog appears; true when it came in time.
    bool walkIntoGoal(std::chrono::milliseconds timeout = 20s);
    bool dismissDialog(std::chrono::milliseconds timeout = 30s) { return tools.dismissDialog("Ziel", timeout); }
    int waitForExit(std::chrono::milliseconds timeout = 60s) { return game->waitForExit(timeout); }

    // The status field helper of the console: text padded with blanks to 35 characters.
    static std::string padded(const std::string& text);

private:
    void start(const std::string& workDir, const VirtualDisplay& display, const GameCommand& command);

    std::unique_ptr<VirtualDisplay> ownDisplay;
    X11Tools tools;
    std::unique_ptr<Subprocess> game;
    std::string windowId;
};
