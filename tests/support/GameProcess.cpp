/*
 * Runs the game as a child process on a virtual X display and drives it from outside with key
 * events, reading its progress from window titles and console lines. Each constructor ends in
 * start(), which throws when the display did not come up. waitForGameWindow() stores the window id
 * that press(), tap() and title() use afterwards; while it is empty the keys are sent without
 * focusing and title() searches by prefix. Passes are counted by title changes, so press() depends
 * on title() to tell that the game has moved on.
 */
#include "support/GameProcess.h"

#include "platform/Console.h"

#include <cstdlib>
#include <stdexcept>
#include <thread>

std::vector<std::string> sanitizerEnvironment()
{
    std::vector<std::string> env;
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
        const char* value = std::getenv(name);
        std::string options = value != nullptr ? value : "";
        // Options already set are kept and the exit status goes last, where it overrides an
        // earlier one: "detect_leaks=0" becomes "detect_leaks=0:exitcode=86".
        if (!options.empty())
            options += ":";
        env.push_back(std::string(name) + "=" + options + "exitcode=" + std::to_string(SanitizerExitCode));
    }
    return env;
}

GameProcess::GameProcess(const Stage& stage) : GameProcess({DUNMOR_GAME_BINARY}, stage.bin()) {}

GameProcess::GameProcess(const std::vector<std::string>& command, const std::string& workDir)
    : ownDisplay(std::make_unique<VirtualDisplay>()), tools(ownDisplay->display())
{
    start(workDir, *ownDisplay, GameCommand{command, sanitizerEnvironment()});
}

GameProcess::GameProcess(const std::string& workDir, const VirtualDisplay& display, const GameCommand& command)
    : tools(display.display())
{
    start(workDir, display, command);
}

void GameProcess::start(const std::string& workDir, const VirtualDisplay& display, const GameCommand& command)
{
    if (!display.started())
        throw std::runtime_error(display.error());
    Subprocess::Options options;
    options.workDir = workDir;
    options.extraEnv = display.environment();
    options.extraEnv.insert(options.extraEnv.end(), command.env.begin(), command.env.end());
    options.windowsLineEnds = command.windowsLineEnds;
    options.mergeStderr = command.mergeStderr;
    game = std::make_unique<Subprocess>(command.argv, options);
}

std::string GameProcess::waitForGameWindow(std::chrono::milliseconds timeout)
{
    // A time-out stores an empty id, which also drops an id found earlier.
    windowId = tools.waitForWindow("Dunmor:", timeout).id;
    if (!windowId.empty())
        tools.focus(windowId);
    return windowId;
}

std::string GameProcess::title() const
{
    return windowId.empty() ? tools.findWindow("Dunmor:").name : tools.windowName(windowId);
}

void GameProcess::press(const std::string& key, std::chrono::milliseconds hold)
{
    if (!windowId.empty())
        tools.focus(windowId);
    tools.tap(key, hold);
    // A press that came before the game read this release would be taken for the same one.
    waitForPasses(3);
}

bool GameProcess::waitForPasses(int passes, std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string last = title();
    // An empty title ends the wait, since no further pass can be seen. Passes that fall between
    // two samples count as one change, so the game may have run more passes than asked for, not
    // fewer.
    while (passes > 0 && !last.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
        const std::string now = title();
        passes -= now != last ? 1 : 0;
        last = now;
    }
    return passes <= 0;
}

void GameProcess::tap(const std::string& key)
{
    if (!windowId.empty())
        tools.focus(windowId);
    tools.quickTap(key);
}

bool GameProcess::walkIntoGoal(std::chrono::milliseconds timeout)
{
    waitForGameWindow();
    tools.keyDown("w");
    const bool shown = !tools.waitForWindow("Ziel", timeout).id.empty();
    // W is let go on a time-out too, so that it does not stay down for later steps.
    tools.keyUp("w");
    return shown;
}

const std::vector<std::string> ShutdownLines = {"", "* Shutting down...", "* Dumping Memory...", "* Exit..."};

std::vector<std::string> GameProcess::lastLines(std::size_t count) const
{
    const auto all = lines();
    // The size test keeps the iterator from going before begin(): of 10 lines, a count of 4 starts
    // at index 6.
    const auto first = all.size() > count ? all.end() - static_cast<std::ptrdiff_t>(count) : all.begin();
    return {first, all.end()};
}

std::string GameProcess::padded(const std::string& text)
{
    return Console::padded(text);
}
