#include "app/Game.h"
#include "app/MainLoop.h"
#include "app/Startup.h"
#include "level/Level.h"
#include "monsters/MonsterManager.h"
#include "platform/Clock.h"
#include "render/Camera.h"
#include "render/Screenshot.h"
#include "support/ConsoleCapture.h"
#include "support/GlContext.h"
#include "support/Stage.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Where the pictures of this build go: build/screenshots.
std::string screenshotFolder()
{
    const fs::path folder = fs::path(DUNMOR_STAGE_DIR).parent_path() / "screenshots";
    fs::create_directories(folder);
    return folder.string();
}

class CastleScreenshot : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        GlContext::get();
        GlContext::resetState();
        stage.linkGeneratedAssets();
        for (int n : {1, 2})
            stage.writeLevel(n, readFile(std::string(DUNMOR_SOURCE_DIR) + "/data/Levels/CastleLevel" +
                                         std::to_string(n) + ".txt"));
    }

    Stage stage;
};

TEST_P(CastleScreenshot, FirstFrameShowsTheCastleWithoutConsoleErrors)
{
    const int levelNumber = GetParam();
    ScopedWorkDir inBin(stage.bin());
    std::vector<std::string> lines;
    Screenshot shot;
    {
        ConsoleCapture console;
        Game game;
        game.levelNumber = levelNumber;
        game.camera = std::make_unique<Camera>();
        createWorld(game);
        ASSERT_TRUE(startFirstLevel(game));
        runPass(game);
        shot = Screenshot::capture(0, 0, GlContext::Width, GlContext::Height);
        releaseWorld(game);
        lines = console.lines();
    }
    const std::string path = screenshotFolder() + "/castle-level-" + std::to_string(levelNumber) + ".png";
    ASSERT_TRUE(shot.savePng(path));

    for (const std::string& line : lines) {
        const bool expected = line.empty() || line.rfind("* Loading Model: ", 0) == 0 ||
                              line.rfind("* Loading Level: ", 0) == 0;
        EXPECT_TRUE(expected) << "unexpected console line: " << line;
    }
    // Walls, floor and the hero fill most of the view with many colours; the hero stands mid-screen.
    EXPECT_GT(shot.litPixels(), shot.width * shot.height / 3) << path;
    EXPECT_GT(shot.distinctColours(1000), 100) << path;
}

INSTANTIATE_TEST_SUITE_P(Levels, CastleScreenshot, testing::Values(1, 2));

} // namespace
