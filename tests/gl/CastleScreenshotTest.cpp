#include "pictures/PngFile.h"
#include "pictures/Screenshot.h"
#include "support/GameSession.h"
#include "support/GlContext.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

std::string castleLevel(int number)
{
    std::ifstream in(std::string(DUNMOR_SOURCE_DIR) + "/data/Levels/CastleLevel" + std::to_string(number) + ".txt");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class CastleScreenshot : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        GlContext::get();
        GlContext::resetState();
    }
};

// The first frame of each castle level, written to build/screenshots/castle-level-<n>.png.
TEST_P(CastleScreenshot, FirstFrameShowsTheCastleWithoutConsoleErrors)
{
    const int levelNumber = GetParam();
    GameSession session(castleLevel(levelNumber));
    ASSERT_TRUE(session.started());
    session.pass();
    const Screenshot shot = Screenshot::capture(0, 0, GlContext::Width, GlContext::Height);
    const std::string path = GameSession::screenshotFolder() + "/castle-level-" + std::to_string(levelNumber) + ".png";
    ASSERT_TRUE(PngFile(path).write(shot));

    for (const std::string& line : session.consoleLines()) {
        const bool expected = line.empty() || line.rfind("* Loading Model: ", 0) == 0 ||
                              line.rfind("* Loading Level: ", 0) == 0;
        EXPECT_TRUE(expected) << "unexpected console line: " << line;
    }
    // Walls, floor and the hero fill most of the view with many colours.
    EXPECT_GT(shot.litPixels(), shot.width * shot.height / 3) << path;
    EXPECT_GT(shot.distinctColours(1000), 100) << path;
}

INSTANTIATE_TEST_SUITE_P(Levels, CastleScreenshot, testing::Values(1, 2));

} // namespace
