/*
 * Checks the small functions around the main loop: the window title and its texts, the frame rate
 * measurement, the cycle of render modes and the detection of a fresh key press. They run on a
 * default game with the clock frozen at zero, so no window is opened and time moves only when a
 * test moves it.
 */
#include "app/Game.h"
#include "app/Keyboard.h"
#include "app/MainLoop.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

class MainLoopTest : public testing::Test {
protected:
    void SetUp() override { Clock::freezeAt(0.0); }
    void TearDown() override { Clock::release(); }
    Game game;
};

TEST_F(MainLoopTest, TitleOfTheFirstPass)
{
    EXPECT_EQ(windowTitle(game, 3.25),
              "Dunmor:    Framerate: 40    |    (F1)Frustum Culling is on    |    (F2)RenderMode: DisplayLists    |    "
              "Monster: 0   |    Triangles: 0   |    Time Running: 3.250000");
}

TEST_F(MainLoopTest, TitleTextsOfEveryModeAndCulling)
{
    EXPECT_EQ(cullingText(false), "(F1)Frustum Culling is off");
    const std::pair<int, const char*> modes[] = {
        {1, "(F2)RenderMode: Immediate"},      {2, "(F2)RenderMode: DrawArrays"},
        {3, "(F2)RenderMode: DrawArraysAndVBO"}, {4, "(F2)RenderMode: DisplayLists"},
        {5, "(F2)RenderMode: GLCommands"},     {0, "(F2)RenderMode: ERROR"},
        {6, "(F2)RenderMode: ERROR"},
    };
    // The numbers 0 and 6 match no mode and have to give the ERROR text.
    for (const auto& [mode, text] : modes)
        EXPECT_EQ(renderModeText(static_cast<RenderMode>(mode)), text);
}

TEST_F(MainLoopTest, FrameRateKeepsFortyUntilAWindowOfOneSecondCloses)
{
    game.frameRateWindowStart = 0.0;
    for (int pass = 0; pass < 25; ++pass) {
        measureFrameRate(game);
        Clock::advance(0.039); // 25 passes in 0.975 s
    }
    // The clock stands at 25 * 0.039 = 0.975, so the window is still open and the starting value
    // of 40 holds.
    EXPECT_EQ(game.frameRate, 40);
    // Set directly rather than advanced, so that the window is exactly one second long; that is
    // enough to close it.
    Clock::freezeAt(1.0);
    measureFrameRate(game);
    EXPECT_EQ(game.frameRate, 25);
    // The pass that closes a window is not part of its 25 frames but the first of the next window.
    EXPECT_EQ(game.frameCount, 1);
}

TEST_F(MainLoopTest, FrameRateIsNeverZero)
{
    game.frameRateWindowStart = 0.0;
    game.frameCount = 0;
    Clock::freezeAt(5.0);
    measureFrameRate(game);
    // No frame was counted in the window, so the old rate stays. Steps are a speed divided by this
    // rate (150 / 40 = 3.75), which a zero would break.
    EXPECT_EQ(game.frameRate, 40);
}

TEST(RenderModes, F2CyclesOneToFourAndNeverSelectsFive)
{
    EXPECT_EQ(nextRenderMode(RenderMode::DisplayLists), RenderMode::Immediate);
    EXPECT_EQ(nextRenderMode(RenderMode::Immediate), RenderMode::DrawArrays);
    EXPECT_EQ(nextRenderMode(RenderMode::DrawArrays), RenderMode::DrawArraysAndVBO);
    EXPECT_EQ(nextRenderMode(RenderMode::DrawArraysAndVBO), RenderMode::DisplayLists);
    // Mode 5 is not part of the cycle, but from there the key leads back to mode 1.
    EXPECT_EQ(nextRenderMode(RenderMode::GLCommands), RenderMode::Immediate);
}

TEST(KeyPresses, AKeyHeldOverManyPassesActsOnce)
{
    // Remembers the state of the previous call, so it has to be told of the release too, or the
    // next press would go unnoticed.
    KeyPress key;
    EXPECT_TRUE(key.pressed(true));
    EXPECT_FALSE(key.pressed(true));
    EXPECT_FALSE(key.pressed(true));
    EXPECT_FALSE(key.pressed(false));
    EXPECT_TRUE(key.pressed(true));
}

} // namespace
