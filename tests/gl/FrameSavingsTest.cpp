#include "effects/PoolList.h"
#include "hero/Hero.h"
#include "platform/Gl.h"
#include "platform/Random.h"
#include "render/Camera.h"
#include "level/Level.h"
#include "pictures/PictureDifference.h"
#include "pictures/Screenshot.h"
#include "platform/Clock.h"
#include "render/FrameProbe.h"
#include "support/GameSession.h"
#include "support/GlContext.h"
#include "support/TexturePixels.h"

#include <GL/glu.h>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A long hall: the hero starts beside the pool at its west end and can walk far enough east that the
// camera, which follows him, no longer sees the pool.
const char* const PoolHall = "16 4 5\n"
                             "M N wall\n"
                             "H N floor\n"
                             "S N floor\n"
                             "E N goal\n"
                             "W N basin\n"
                             "MMMMMMMMMMMMMMMM\n"
                             "MSWHHHHHHHHHHHHM\n"
                             "MHHHHHHHHHHHHHEM\n"
                             "MMMMMMMMMMMMMMMM\n";

// Where the hero stands in each pass: beside the pool, far down the hall (the pool out of view) for a few
// passes, then back beside it.
const Vec3 BesideThePool(200.0f, 0.0f, 135.0f);
const Vec3 DownTheHall(200.0f, 0.0f, 1300.0f);
const std::vector<Vec3> HeroPlaces = {BesideThePool, BesideThePool, DownTheHall,  DownTheHall,
                                      DownTheHall,   BesideThePool, BesideThePool};
const int Passes = static_cast<int>(HeroPlaces.size());
constexpr double PassTime = 0.05; // seconds from one pass to the next

struct Replay {
    std::vector<DrawStats> stats;        // of every pass
    std::vector<bool> poolDrawn;         // whether the pass drew the pool's reflection
    std::vector<std::uint8_t> reflection; // the texture after the last pass
    Screenshot picture;                   // the last frame
    PictureDifference::Box poolOnScreen;  // where the pool's surface lies in it
    std::vector<float> waves;             // the pool's drops and waves after the last pass (wavesOf)
    float lastDropTime = 0.0f;
    bool ripplesActive = false;
    int nextDraw = 0;                     // the draw after the last pass
};

// What a pool's drops and waves are at: its surface, then its drop, its rings and their timers.
std::vector<float> wavesOf(const HealingPool& pool)
{
    std::vector<float> waves(pool.heights.begin(), pool.heights.end());
    waves.insert(waves.end(), {pool.lastDropTime, pool.dropFalling ? 1.0f : 0.0f, pool.drop.x, pool.drop.y,
                               pool.drop.z, pool.lastFallTime, pool.ripplesActive ? 1.0f : 0.0f});
    for (const Ripple& ring : pool.rings)
        waves.insert(waves.end(), {ring.active ? 1.0f : 0.0f, ring.center.x, ring.center.z, ring.innerRadius,
                                   ring.outerRadius, ring.lastGrowTime});
    return waves;
}

// The window rectangle (rows from the top) that holds the pool's surface as the camera shows it now.
PictureDifference::Box surfaceOnScreen(Game& game)
{
    const HealingPool& pool = *game.level->pools->pools[0];
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    game.camera->apply();
    GLdouble modelView[16], projection[16];
    GLint viewport[4] = {0, 0, GlContext::Width, GlContext::Height};
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glPopMatrix();
    PictureDifference::Box box{GlContext::Width, GlContext::Height, -1, -1};
    for (int corner = 0; corner < 8; ++corner) {
        const double x = pool.position.x - 45.0 + ((corner & 1) ? 88.2 : 0.0);
        const double y = pool.waterLevel + ((corner & 2) ? 4.0 : 0.0);
        const double z = pool.position.z - 45.0 + ((corner & 4) ? 88.2 : 0.0);
        GLdouble wx = 0.0, wy = 0.0, wz = 0.0;
        gluProject(x, y, z, modelView, projection, viewport, &wx, &wy, &wz);
        box.left = std::min(box.left, static_cast<int>(wx) - 1);
        box.right = std::max(box.right, static_cast<int>(wx) + 1);
        box.top = std::min(box.top, GlContext::Height - 1 - static_cast<int>(wy) - 1);
        box.bottom = std::max(box.bottom, GlContext::Height - 1 - static_cast<int>(wy) + 1);
    }
    return box;
}

// The same passes, the hero put at each place in turn, with the frame's savings on or off; the clock and
// the random draws as in every run.
Replay play(bool savings, const std::vector<Vec3>& heroPlaces = HeroPlaces)
{
    Clock::freezeAt(1.0);
    Random::seed(1);
    bool drawn = false;
    FrameProbe probe;
    probe.savings = savings;
    probe.begins = [&drawn](FramePart part, int) { drawn = drawn || part == FramePart::PoolReflection; };
    GameSession session(PoolHall, "", [&probe](GameDriver& driver) { driver.probe = &probe; });
    EXPECT_TRUE(session.started());
    Replay replay;
    for (const Vec3& place : heroPlaces) {
        drawn = false;
        session.game().hero->position = place;
        Clock::advance(PassTime);
        session.pass();
        replay.stats.push_back(session.game().frameStats);
        replay.poolDrawn.push_back(drawn);
    }
    replay.reflection = TexturePixels::read(session.game().level->pools->pools[0]->reflectionTexture.get(), GL_RGB, 3).bytes;
    replay.picture = Screenshot::capture(0, 0, GlContext::Width, GlContext::Height);
    replay.poolOnScreen = surfaceOnScreen(session.game());
    const HealingPool& pool = *session.game().level->pools->pools[0];
    replay.waves = wavesOf(pool);
    replay.lastDropTime = pool.lastDropTime;
    replay.ripplesActive = pool.ripplesActive;
    replay.nextDraw = Random::draw();
    Clock::release();
    return replay;
}

class FrameSavings : public testing::Test {
protected:
    void SetUp() override
    {
        GlContext::get();
        GlContext::resetState();
    }
};

// A pool the camera cannot see draws no reflection but still counts what its pre-pass would have drawn, and
// its reflection is right in the first frame that shows it again. The camera follows the hero one frame late,
// so the pool leaves the view one pass after he walks off and comes back one pass after he returns.
TEST_F(FrameSavings, APoolOutOfViewCountsItsReflectionAndShowsItRightWhenItComesBack)
{
    const Replay lean = play(true);
    const Replay plain = play(false);
    ASSERT_EQ(lean.stats.size(), static_cast<std::size_t>(Passes));
    for (int pass = 0; pass < Passes; ++pass) {
        EXPECT_EQ(lean.stats[pass], plain.stats[pass]) << "pass " << pass;
        EXPECT_TRUE(plain.poolDrawn[pass]) << "pass " << pass;
    }
    EXPECT_EQ(lean.poolDrawn, (std::vector<bool>{true, true, true, false, false, false, true}));
    EXPECT_GT(lean.stats.back().triangles, 5000) << "the surface and the figures are counted";

    // Drawn into its own target rather than the window, the reflection rounds a few texels a level or
    // three apart; the picture differs in a few of the pool's pixels and nowhere else.
    ASSERT_EQ(lean.reflection.size(), plain.reflection.size());
    int differingTexels = 0;
    int largest = 0;
    for (std::size_t i = 0; i < lean.reflection.size(); i += 3) {
        int most = 0;
        for (std::size_t c = 0; c < 3; ++c)
            most = std::max(most, std::abs(lean.reflection[i + c] - plain.reflection[i + c]));
        differingTexels += most > 0 ? 1 : 0;
        largest = std::max(largest, most);
    }
    EXPECT_LE(largest, 4) << "the reflection is not the one the window would give";
    EXPECT_LT(differingTexels, 256 * 256 / 100);
    const PictureDifference difference = PictureDifference::between(plain.picture, lean.picture, 0);
    EXPECT_LE(difference.changedPixels, 500) << difference.summary();
    if (!difference.changedBox.empty()) {
        const PictureDifference::Box pool = lean.poolOnScreen;
        EXPECT_GE(difference.changedBox.left, pool.left);
        EXPECT_LE(difference.changedBox.right, pool.right);
        EXPECT_GE(difference.changedBox.top, pool.top);
        EXPECT_LE(difference.changedBox.bottom, pool.bottom);
    }
}

// Out of view for longer than a drop's interval, a pool lets its drop fall and its waves spread exactly as one
// in view: the same heights, the same drop and rings, and the same next random draw with the savings on and off.
TEST_F(FrameSavings, APoolOutOfViewAdvancesItsDropsAndWavesAsOneInView)
{
    std::vector<Vec3> places(2, BesideThePool);
    places.insert(places.end(), 210, DownTheHall); // 10.5 s: the first drop starts 5 s after the level, and splashes
    const Replay lean = play(true, places);
    const Replay plain = play(false, places);
    EXPECT_FALSE(lean.poolDrawn.back()) << "the pool is out of view";
    EXPECT_GT(lean.lastDropTime, 1.0f + 2 * PassTime) << "a drop started while the hero was away";
    EXPECT_TRUE(lean.ripplesActive) << "and its waves are spreading";
    EXPECT_EQ(lean.waves, plain.waves);
    EXPECT_EQ(lean.nextDraw, plain.nextDraw);
}

} // namespace
