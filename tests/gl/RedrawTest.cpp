#include "app/MainLoop.h"
#include "demo/WorldCheck.h"
#include "effects/PoolList.h"
#include "level/Level.h"
#include "pictures/PictureDifference.h"
#include "pictures/Screenshot.h"
#include "platform/Clock.h"
#include "platform/KeyCode.h"
#include "platform/Random.h"
#include "render/Camera.h"
#include "support/GameSession.h"
#include "support/GlContext.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

// A pool beside the hero and a ghoul further down the hall, which plans its routes with random draws once the
// damage grace is over.
const char* const PoolAndGhoul = "10 4 6\n"
                                 "M N wall\n"
                                 "H N floor\n"
                                 "S N floor\n"
                                 "E N goal\n"
                                 "W N basin\n"
                                 "G E ghoul\n"
                                 "MMMMMMMMMM\n"
                                 "MSWHHHHGHM\n"
                                 "MHHHHHHHEM\n"
                                 "MMMMMMMMMM\n";

// Enough passes of 0.1 s for the pool's first drop to start (5 s), fall (96 passes) and spread its waves
// until they die out (110 passes), when the next drop is due.
constexpr int Passes = 270;

struct Played {
    std::vector<std::uint32_t> checks; // the world after every pass
    std::vector<float> dropTimes;      // the pool's lastDropTime after every pass
    int nextDraw = 0;                  // the draw after the last pass
};

Played play(bool drawAgain)
{
    Clock::freezeAt(1.0);
    GameSession session(PoolAndGhoul, "", [](GameDriver& driver) { driver.seed = 7; });
    EXPECT_TRUE(session.started());
    Played played;
    for (int pass = 0; pass < Passes; ++pass) {
        Clock::advance(0.1);
        session.pass();
        if (drawAgain)
            redrawFrame(session.game(), session.driver());
        played.checks.push_back(worldCheck(session.game()));
        played.dropTimes.push_back(session.game().level->pools->pools[0]->lastDropTime);
    }
    played.nextDraw = Random::draw();
    Clock::release();
    return played;
}

class Redraw : public testing::Test {
protected:
    void SetUp() override
    {
        GlContext::get();
        GlContext::resetState();
    }
};

// The bench draws frames again to time their parts: that must change nothing the game plays on, also in
// the pass in which a pool's waves die out and its next drop is due.
TEST_F(Redraw, DrawingTheLastFrameAgainChangesNothingTheGamePlaysOn)
{
    const Played once = play(false);
    const Played twice = play(true);
    EXPECT_EQ(once.checks, twice.checks);
    EXPECT_EQ(once.dropTimes, twice.dropTimes);
    EXPECT_EQ(once.nextDraw, twice.nextDraw);
    EXPECT_GT(once.dropTimes.back(), once.dropTimes.front()) << "a drop fell";
}

// The camera follows the hero only after the frame has applied it, so a pass in which he walks shows him
// from where the camera stood before. Drawn again, the frame is the same picture with the same totals, and
// the camera is left as the pass left it.
TEST_F(Redraw, DrawsTheFrameAgainAsThePassDrewIt)
{
    Clock::freezeAt(1.0);
    GameSession session(PoolAndGhoul, "", [](GameDriver& driver) { driver.seed = 7; });
    ASSERT_TRUE(session.started());
    session.pass();
    KeySet walking;
    walking.set(KeyW, true);
    for (int pass = 0; pass < 5; ++pass) {
        Clock::advance(0.1);
        session.pass(walking);
    }
    Game& game = session.game();
    const DrawStats stats = game.frameStats;
    const Screenshot drawn = Screenshot::capture(0, 0, GlContext::Width, GlContext::Height);
    const Camera after = *game.camera;
    redrawFrame(game, session.driver());

    EXPECT_EQ(game.frameStats, stats);
    const PictureDifference difference =
        PictureDifference::between(drawn, Screenshot::capture(0, 0, GlContext::Width, GlContext::Height), 0);
    EXPECT_EQ(difference.changedPixels, 0) << difference.summary();
    for (const auto& [name, was, is] : {std::tuple{"target", after.target, game.camera->target},
                                        std::tuple{"position", after.position, game.camera->position}}) {
        EXPECT_EQ(is.x, was.x) << name;
        EXPECT_EQ(is.y, was.y) << name;
        EXPECT_EQ(is.z, was.z) << name;
    }
    Clock::release();
}

} // namespace
