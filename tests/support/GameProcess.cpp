#include "support/GameProcess.h"

#include <thread>

GameProcess::GameProcess(const Stage& stage) : tools(display.display())
{
    Subprocess::Options options;
    options.workDir = stage.bin();
    options.extraEnv = display.environment();
    game = std::make_unique<Subprocess>(std::vector<std::string>{DUNMOR_GAME_BINARY}, options);
}

std::string GameProcess::waitForGameWindow(std::chrono::milliseconds timeout)
{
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
}

std::string GameProcess::padded(const std::string& text)
{
    return text.size() >= 35 ? text : text + std::string(35 - text.size(), ' ');
}
