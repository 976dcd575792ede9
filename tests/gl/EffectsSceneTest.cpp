/*
 * Runs whole game sessions in a small room and judges the water's reflection and a fireball's
 * burst by the pixels they leave. Each test first counts pixels, which tells whether the effect
 * shows at all, and then compares the frame with a reference picture. The clock stands still
 * unless a test advances it, so the state of an effect depends on the steps the test makes and not
 * on the machine's speed.
 */
#include "effects/FireballList.h"
#include "effects/PoolList.h"
#include "hero/Hero.h"
#include "level/Level.h"
#include "pictures/PngFile.h"
#include "pictures/Screenshot.h"
#include "platform/Clock.h"
#include "platform/Gl.h"
#include "platform/Random.h"
#include "support/GameSession.h"
#include "support/GlContext.h"
#include "support/ReferencePicture.h"
#include "support/TexturePixels.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The hero starts beside a pool; a wall row lies ahead of him along +x.
const char* const PoolRoom = "5 4 5\n"
                             "M N wall\n"
                             "H N floor\n"
                             "S N floor\n"
                             "E N goal\n"
                             "W N basin\n"
                             "MMMMM\n"
                             "MSWHM\n"
                             "MHHEM\n"
                             "MMMMM\n";

// Takes three bytes per pixel and counts a pixel once however many of its channels differ: (1, 2,
// 3) against (1, 0, 0) adds 1. Only the length of a is looked at, so b must be at least as long.
int differingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    int differing = 0;
    for (std::size_t i = 0; i + 2 < a.size(); i += 3)
        differing += (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ? 1 : 0;
    return differing;
}

// Bright fire colours: strong red, some green, little blue.
int firePixels(const Screenshot& shot)
{
    int fire = 0;
    // A pixel of (230, 120, 40) counts. White does not, as its blue is not below its green, nor
    // does (255, 50, 0), whose green is too weak.
    for (std::size_t i = 0; i + 3 < shot.rgba.size(); i += 4)
        fire += (shot.rgba[i] > 200 && shot.rgba[i + 1] > 60 && shot.rgba[i + 2] < shot.rgba[i + 1]) ? 1 : 0;
    return fire;
}

// The clock and the random draws (the pool's drops, the fire's particles) are fixed, so that the pictures can be
// compared with their references.
class EffectsScene : public testing::Test {
protected:
    // The clock and the random draws are fixed before a test builds its session, so loading the
    // level already runs under them.
    void SetUp() override
    {
        GlContext::get();
        GlContext::resetState();
        Clock::freezeAt(1.0);
        Random::seed(1);
    }
    void TearDown() override { Clock::release(); }
};

TEST_F(EffectsScene, PoolMirrorsTheHeroStandingAtItsEdge)
{
    GameSession session(PoolRoom);
    ASSERT_TRUE(session.started());
    Game& game = session.game();
    // Stops the test before pools[0] is used if the room did not get its one pool.
    ASSERT_EQ(game.level->pools->count, 1);
    const HealingPool& pool = *game.level->pools->pools[0];

    game.hero->position = Vec3(200.0f, 0.0f, 135.0f); // 65 units from the pool's centre, at the cell border
    session.pass();
    const auto withHero = TexturePixels::read(pool.reflectionTexture.get(), GL_RGB, 3).bytes;
    // Far outside the room, so that the second reading holds the reflection without him and the
    // difference between the two is his image.
    game.hero->position = Vec3(200.0f, 0.0f, -2000.0f);
    session.pass();
    const auto withoutHero = TexturePixels::read(pool.reflectionTexture.get(), GL_RGB, 3).bytes;

    EXPECT_GT(differingPixels(withHero, withoutHero), 500) << "the hero does not show in the water";
    // Against an all-black picture the count is the number of texels that show anything.
    EXPECT_GT(differingPixels(withoutHero, std::vector<std::uint8_t>(withoutHero.size(), 0)), 10000)
        << "the ceiling does not show in the water";

    game.hero->position = Vec3(200.0f, 0.0f, 135.0f);
    // The camera follows the hero one pass late, so it takes a second pass to show the pool from
    // his place at its edge.
    session.pass();
    session.pass();
    const Screenshot shot = Screenshot::capture(0, 0, GlContext::Width, GlContext::Height);
    EXPECT_TRUE(PngFile(GameSession::screenshotFolder() + "/pool-reflection.png").write(shot));
    EXPECT_TRUE(ReferencePicture("pool-reflection").check(shot));
}

TEST_F(EffectsScene, FireballBurstsOnTheWallAheadOfTheHero)
{
    GameSession session(PoolRoom);
    ASSERT_TRUE(session.started());
    Game& game = session.game();
    session.pass();
    // The room may have pixels that pass for fire, so the burst is measured as an increase over
    // this count.
    const int fireBefore = firePixels(Screenshot::capture(0, 0, GlContext::Width, GlContext::Height));

    FireballList& fireballs = *game.fireballs;
    fireballs.launch(Vec3(215.0f, 30.0f, 100.0f), Vec3(1.0f, 0.0f, 0.0f), 5, Clock::now());
    // The hero's place as the fireballs are told it, too far off for him to be what the fireball
    // hits.
    const Vec3 heroFarAway(-5000.0f, 0.0f, -5000.0f);
    // Gives the fireball at most 20 steps of 0.011 s, 0.22 s in all, and stops at the step in
    // which it hits. The check after the loop tells a hit from running out of steps.
    for (int step = 0; step < 20 && !fireballs.fireballs.front().hit; ++step) {
        Clock::advance(0.011);
        fireballs.update(heroFarAway, Clock::now());
    }
    ASSERT_TRUE(fireballs.fireballs.front().hit);
    for (int step = 0; step < 15; ++step) { // 0.165 s into the burst
        Clock::advance(0.011);
        fireballs.update(heroFarAway, Clock::now());
    }
    // The updates above draw nothing; this pass brings the burst into the window for the capture.
    session.pass();
    const Screenshot shot = Screenshot::capture(0, 0, GlContext::Width, GlContext::Height);
    EXPECT_TRUE(PngFile(GameSession::screenshotFolder() + "/fireball-burst.png").write(shot));
    EXPECT_GT(firePixels(shot), fireBefore + 300) << "no burst to be seen";
    EXPECT_TRUE(ReferencePicture("fireball-burst").check(shot));
}

} // namespace
