/*
 * Drives the key handler pass by pass without a window and checks what held and pressed keys do to
 * the hero, the camera, the toggles and the healing pools. A test puts key codes into a set; a
 * helper then moves the frozen clock on, copies the set into the game and calls the handler once.
 * The clock matters as much as the keys, because steps, turns and low-health healing are gated by
 * time.
 */
#include "app/Game.h"
#include "app/Keyboard.h"
#include "effects/PoolList.h"
#include "hero/Hero.h"
#include "level/Level.h"
#include "monsters/MonsterManager.h"
#include "platform/Clock.h"
#include "platform/KeyCode.h"
#include "processes/ConsoleCapture.h"
#include "render/Camera.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// A game without a window: an open 5 x 5 level, the hero in its middle, keys from a set.
class KeyboardTest : public testing::Test {
protected:
    // Fills the level by hand instead of loading a file: 25 zeros leave the whole 5 x 5 grid free.
    // Cells are centred on multiples of 100, so (200, 200) is the middle of row 2, column 2.
    void SetUp() override
    {
        Clock::freezeAt(10.0);
        game.camera = std::make_unique<Camera>();
        game.monsterManager = std::make_unique<MonsterManager>();
        game.level = std::make_unique<Level>();
        game.level->width = 5;
        game.level->height = 5;
        game.level->grid.assign(25, 0);
        game.hero = std::make_unique<Hero>();
        game.hero->position = Vec3(200.0f, 0.0f, 200.0f);
    }
    void TearDown() override { Clock::release(); }

    // One pass of the key handler, the timer moved on by 0.03 s first.
    void pass()
    {
        // At an unchanged time the gates would refuse the next walking step or turn.
        Clock::advance(0.03);
        // Starting from an empty set makes a key that has left the test's set read as released.
        game.keys = KeySet{};
        for (int key : down)
            game.keys.set(key, true);
        handleKeys(game);
    }

    Game game;
    // Keeps its content between passes, so a key stays held until the test takes it out.
    std::set<int> down;
};

TEST_F(KeyboardTest, SEndsAutoWalkAfterTheForwardStepOfThatPass)
{
    game.autoWalk = true;
    pass();
    EXPECT_NEAR(game.hero->position.x, 203.75f, 1e-3); // auto-walk steps forward at 40 frames a second
    down = {KeyS};
    pass(); // forward first, then S switches auto-walk off; the backward step needs the timer to move on
    EXPECT_FALSE(game.autoWalk);
    EXPECT_NEAR(game.hero->position.x, 207.5f, 1e-3);
    // S is still held and auto-walk is off, so only the backward step is left: 207.5 - 3.75 =
    // 203.75.
    pass();
    EXPECT_NEAR(game.hero->position.x, 203.75f, 1e-3);
}

TEST_F(KeyboardTest, CameraHeightKeysMoveEyeAndTargetThreeHundredUnitsASecond)
{
    game.camera->position.y = 425.0f;
    game.camera->target.y = 60.0f;
    down = {KeyUp};
    pass();
    EXPECT_FLOAT_EQ(game.camera->position.y, 432.5f);
    EXPECT_FLOAT_EQ(game.camera->target.y, 67.5f);
    // Both keys lower the camera and their steps add up: 432.5 - 2 * 300 / 40 = 417.5.
    down = {KeyX, KeyDown};
    pass();
    EXPECT_FLOAT_EQ(game.camera->position.y, 417.5f);
}

TEST_F(KeyboardTest, TurnKeyAndArrowShareTheCameraRateLimit)
{
    down = {KeyA, KeyLeft};
    pass();
    EXPECT_EQ(game.camera->angle, 273.0f);
    // One step of 3 degrees from the starting heading of 360 gives 363, which wraps to 3.
    EXPECT_EQ(game.hero->heading, 3.0f);
}

TEST_F(KeyboardTest, TogglesWriteTheirLines)
{
    ConsoleCapture console;
    for (int key : {KeyF1, KeyF3, KeyF4}) {
        down = {key};
        pass();
        pass(); // still held: no second toggle
        down.clear();
        pass();
    }
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"Frustum Culling is off", "WireFrame on", "Framerate on"}));
    EXPECT_FALSE(game.cullingEnabled);
    EXPECT_TRUE(game.wireframe);
    EXPECT_TRUE(game.printFrameRate);
    // Each key takes three passes, so F4 goes down on the seventh: 10.0 + 7 * 0.03 = 10.21. The
    // eighth pass, with the key still held, leaves this time alone.
    EXPECT_DOUBLE_EQ(game.lastFrameRatePrint, 10.21);
}

TEST_F(KeyboardTest, RTogglesAutoWalkSilently)
{
    ConsoleCapture console;
    down = {KeyR};
    pass();
    EXPECT_TRUE(game.autoWalk);
    EXPECT_TRUE(console.lines().empty());
}

} // namespace

namespace {

class HealingKey : public KeyboardTest {
protected:
    // A pool at (200, 0, 300), started at the current time (no GL: reset instead of init).
    HealingPool& addPool()
    {
        auto pool = std::make_unique<HealingPool>();
        pool->reset(Vec3(200.0f, 0.0f, 300.0f));
        game.level->pools->pools.push_back(std::move(pool));
        // The count is kept apart from the vector, so adding a pool by hand has to raise both.
        game.level->pools->count += 1;
        return *game.level->pools->pools.back();
    }
    void pressE()
    {
        down = {KeyE};
        pass();
        down.clear();
        // The handler has to see the key released, or the next call would pass for the same long
        // press.
        pass();
    }
};

TEST_F(HealingKey, AboveFortyTopsUpToFiftyAtOnce)
{
    addPool();
    game.hero->health = 45.0f;
    pressE();
    EXPECT_EQ(game.hero->health, 50.0f);
}

TEST_F(HealingKey, LowHealthHealsTenOnlyOnceThePoolHasRestedTenSeconds)
{
    HealingPool& pool = addPool();
    game.hero->health = 30.0f;
    pressE();
    EXPECT_EQ(game.hero->health, 30.0f) << "within 10 s of the pool's start";
    Clock::freezeAt(pool.lastHealTime + 10.5);
    pressE();
    EXPECT_EQ(game.hero->health, 40.0f);
    // Health of exactly 40 is not above forty, so the instant top-up does not apply and the pool's
    // rest decides.
    pressE();
    EXPECT_EQ(game.hero->health, 40.0f) << "the pool rests again";
}

TEST_F(HealingKey, WritesFourLinesPerPoolAndHealsNobodyAtFullHealth)
{
    addPool();
    game.hero->position = Vec3(120.0f, 0.0f, 250.5f);
    game.hero->health = 50.0f;
    ConsoleCapture console;
    pressE();
    // The middle lines hold pool - 100, hero, pool + 100, first for x and then for z: 200 - 100,
    // 120, 200 + 100.
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"0", "100 120 300", "200 250.5 400", ""}));
    EXPECT_EQ(game.hero->health, 50.0f);
}

TEST_F(HealingKey, ReachIsOneHundredUnitsOnBothAxesBoundsIncluded)
{
    addPool();
    game.hero->health = 45.0f;
    // A corner of the reach: x = 200 - 100 and z = 300 + 100.
    game.hero->position = Vec3(100.0f, 0.0f, 400.0f);
    pressE();
    EXPECT_EQ(game.hero->health, 50.0f);
    game.hero->health = 45.0f;
    game.hero->position = Vec3(99.9f, 0.0f, 300.0f);
    pressE();
    EXPECT_EQ(game.hero->health, 45.0f);
}

TEST_F(HealingKey, ALevelWithoutPoolsWritesNothing)
{
    ConsoleCapture console;
    pressE();
    EXPECT_TRUE(console.lines().empty());
}

} // namespace
