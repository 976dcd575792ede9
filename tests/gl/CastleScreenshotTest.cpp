#include "hero/Hero.h"
#include "level/Level.h"
#include "models/ModelSet.h"
#include "pictures/PngFile.h"
#include "pictures/Screenshot.h"
#include "platform/Clock.h"
#include "platform/Gl.h"
#include "platform/Random.h"
#include "support/GameSession.h"
#include "support/GlContext.h"
#include "support/ReferencePicture.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <utility>

namespace {

// The first frame depends on the clock (animation steps, the pools' drops) and on the random draws (the drops, the
// monsters' figures): both are fixed, so that every run draws the same pixels.
constexpr double FirstFrameSeconds = 1.0;
constexpr unsigned RandomSeed = 1;

std::string castleLevel(int number)
{
    std::ifstream in(std::string(DUNMOR_SOURCE_DIR) + "/data/Levels/CastleLevel" + std::to_string(number) + ".txt");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class CastlePicture : public testing::Test {
protected:
    void SetUp() override
    {
        GlContext::get();
        GlContext::resetState();
    }
    void TearDown() override
    {
        Clock::release();
        // Light 0's white, as the game sets it up, for the tests after a dimmed one.
        const GLfloat white[] = {1.0f, 1.0f, 1.0f, 1.0f};
        glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
        GlContext::resetState();
    }

    // The first frame of a game started on the level text, after `change` (if any) was made to the started game.
    static Screenshot firstFrame(const std::string& levelText, void (*change)(Game&) = nullptr)
    {
        Clock::freezeAt(FirstFrameSeconds);
        Random::seed(RandomSeed);
        GameSession session(levelText);
        EXPECT_TRUE(session.started());
        if (change != nullptr)
            change(session.game());
        session.pass();
        return Screenshot::capture(0, 0, GlContext::Width, GlContext::Height);
    }

    static std::string screenshotPath(const std::string& name)
    {
        return GameSession::screenshotFolder() + "/" + name + ".png";
    }
};

class CastleScreenshot : public CastlePicture, public testing::WithParamInterface<int> {};

// The first frame of each castle level, written to build/screenshots/castle-level-<n>.png and compared
// with tests/gl/reference/castle-level-<n>.png.
TEST_P(CastleScreenshot, FirstFrameShowsTheCastleWithoutConsoleErrors)
{
    const int levelNumber = GetParam();
    const std::string name = "castle-level-" + std::to_string(levelNumber);
    Clock::freezeAt(FirstFrameSeconds);
    Random::seed(RandomSeed);
    GameSession session(castleLevel(levelNumber));
    ASSERT_TRUE(session.started());
    session.pass();
    const Screenshot shot = Screenshot::capture(0, 0, GlContext::Width, GlContext::Height);
    const std::string path = screenshotPath(name);
    ASSERT_TRUE(PngFile(path).write(shot));

    for (const std::string& line : session.consoleLines()) {
        const bool expected = line.empty() || line.rfind("* Loading Model: ", 0) == 0 ||
                              line.rfind("* Loading Level: ", 0) == 0;
        EXPECT_TRUE(expected) << "unexpected console line: " << line;
    }
    // Walls, floor and the hero fill most of the view with many colours.
    EXPECT_GT(shot.litPixels(), shot.width * shot.height / 3) << path;
    EXPECT_GT(shot.distinctColours(1000), 100) << path;
    EXPECT_TRUE(ReferencePicture(name).check(shot));
}

INSTANTIATE_TEST_SUITE_P(Levels, CastleScreenshot, testing::Values(1, 2));

// Two frames drawn alike are the same to the last bit: what the tolerance allows is the renderer's noise
// between runs and machines, not a frame that changes from one session to the next.
TEST_F(CastlePicture, TheSameFirstFrameTwiceGivesIdenticalPixels)
{
    const Screenshot first = firstFrame(castleLevel(2));
    const Screenshot second = firstFrame(castleLevel(2));
    EXPECT_TRUE(first.rgba == second.rgba);
}

// The level text with the cell at (map line, column) changed from `from` to `to`; map lines count from the
// first one after the legend, as in the file.
std::string withCell(std::string text, int mapLine, int column, char from, char to)
{
    std::istringstream header(text);
    int width = 0, height = 0, legendLines = 0;
    header >> width >> height >> legendLines;
    std::size_t at = 0;
    for (int line = 0; line < 1 + legendLines + mapLine; ++line)
        at = text.find('\n', at) + 1;
    EXPECT_EQ(text.at(at + static_cast<std::size_t>(column)), from) << "map line " << mapLine << ", column " << column;
    text.at(at + static_cast<std::size_t>(column)) = to;
    return text;
}

// Mistakes a reference picture must catch, each made on the second castle level, whose first frame shows
// the hero, floor, walls with a doorway, two torches and a pillar. The hero starts on map line 26, column 3.
struct Perturbation {
    const char* name;
    const char* file; // build/screenshots/castle-level-2-<file>.png
    std::string (*level)(std::string text);
    void (*game)(Game& game);
};

std::string unchanged(std::string text)
{
    return text;
}

void noChange(Game&)
{
}

// The doorway in the wall above the hero's room (map line 22, column 4) one cell to the right.
std::string doorwayMoved(std::string text)
{
    return withCell(withCell(std::move(text), 22, 4, 'H', 'M'), 22, 5, 'M', 'H');
}

// The torch beside the pillar, up and to the left of the hero.
std::string torchRemoved(std::string text)
{
    return withCell(std::move(text), 24, 2, 'T', 'H');
}

// The hero drawn in the crate's skin: a model paired with the wrong texture.
void heroInCrateSkin(Game& game)
{
    Level& level = *game.level;
    for (std::size_t entry = 0; entry < level.legend.size(); ++entry) {
        if (level.legend[entry]->name == "crate") {
            Md2Model* crate = level.models->model(level.modelIndexOfEntry[entry]);
            ASSERT_NE(crate, nullptr);
            std::swap(crate->skin, game.hero->runningModels->modelList[0]->skin);
            return;
        }
    }
    FAIL() << "no crate in the legend";
}

// Light 0 a tenth dimmer: a wrong light colour or strength, hard to see by eye (no channel moves by
// more than 15).
void dimmerLight(Game&)
{
    const GLfloat nineTenths[] = {0.9f, 0.9f, 0.9f, 1.0f};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, nineTenths);
}

const Perturbation Perturbations[] = {
    {"the hero in the crate's skin", "crate-skin", unchanged, heroInCrateSkin},
    {"the doorway one cell over", "doorway-moved", doorwayMoved, noChange},
    {"a torch missing", "torch-missing", torchRemoved, noChange},
    {"light 0 a tenth dimmer", "dimmer-light", unchanged, dimmerLight},
};

TEST_F(CastlePicture, TheReferenceCatchesAWrongSkinAMovedWallAMissingTorchAndAWrongLight)
{
    const ReferencePicture reference("castle-level-2");
    EXPECT_TRUE(reference.check(firstFrame(castleLevel(2))));

    for (const Perturbation& perturbation : Perturbations) {
        SCOPED_TRACE(perturbation.name);
        const Screenshot shot = firstFrame(perturbation.level(castleLevel(2)), perturbation.game);
        EXPECT_TRUE(PngFile(screenshotPath(std::string("castle-level-2-") + perturbation.file)).write(shot));
        const testing::AssertionResult same = reference.compare(shot);
        EXPECT_FALSE(same) << "not caught";
        std::cout << "* " << perturbation.name << ": " << same.message() << std::endl;
    }
}

} // namespace
