#include "support/GameSession.h"

#include "app/MainLoop.h"
#include "app/Startup.h"
#include "effects/FireballList.h"
#include "textures/TextureSet.h"
#include "render/Camera.h"

#include <filesystem>

namespace fs = std::filesystem;

GameSession::GameSession(const std::string& levelText)
{
    stage.linkGeneratedAssets();
    stage.writeLevel(1, levelText);
    inBin = std::make_unique<ScopedWorkDir>(stage.bin());
    state.camera = std::make_unique<Camera>();
    createWorld(state);
    loaded = startFirstLevel(state);
}

GameSession::~GameSession()
{
    releaseGame(state);
}

void GameSession::pass()
{
    runPass(state);
}

std::string GameSession::screenshotFolder()
{
    const fs::path folder = fs::path(DUNMOR_STAGE_DIR).parent_path() / "screenshots";
    fs::create_directories(folder);
    return folder.string();
}
