/*
 * Prepares a stage with its assets and levels, starts the game on it and later releases it. In
 * between, each pass hands its keys to the main loop through the input seam.
 */
#include "support/GameSession.h"

#include "app/MainLoop.h"
#include "app/Startup.h"

#include <filesystem>

namespace fs = std::filesystem;

GameSession::GameSession(const std::string& levelText, const std::string& level2Text,
                         const std::function<void(GameDriver&)>& setUp, const std::string& assetStage)
{
    if (assetStage.empty())
        stage.linkGeneratedAssets();
    else
        stage.linkAssetsOf(assetStage);
    stage.writeLevel(1, levelText);
    if (!level2Text.empty())
        stage.writeLevel(2, level2Text);
    inBin = std::make_unique<ScopedWorkDir>(stage.bin());
    // The lambda reads keysOfPass when it is called, so pass() has to store the keys before it
    // runs the loop.
    seams.input = [this] { return PassInput{keysOfPass, true}; };
    seams.message = [this](const std::string&, const std::string& text) { answered.push_back(text); };
    // Comes after the default seams and before startGame, so setUp can replace either seam and the
    // start already uses the replacement.
    if (setUp)
        setUp(seams);
    loaded = startGame(state, seams) == StartResult::Started;
}

GameSession::~GameSession()
{
    releaseGame(state);
}

void GameSession::pass(KeySet keys)
{
    keysOfPass = keys;
    runPass(state, seams);
}

std::string GameSession::screenshotFolder()
{
    const fs::path folder = fs::path(DUNMOR_STAGE_DIR).parent_path() / "screenshots";
    fs::create_directories(folder);
    return folder.string();
}
