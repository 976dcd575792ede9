#include "app/MainLoop.h"
#include "effects/PoolList.h"
#include "hero/Hero.h"
#include "level/Level.h"
#include "monsters/MonsterManager.h"
#include "platform/Clock.h"
#include "render/Camera.h"
#include "support/GameSession.h"
#include "support/GlContext.h"

#include <gtest/gtest.h>

namespace {

// Walls all round, a torch over the floor, a monster and no pools; S and E show no model.
const char* const SmallLevel = "5 4 4\n"
                               "M N wall\n"
                               "H N floor\n"
                               "T N torch\n"
                               "G E ghoul\n"
                               "MMMMM\n"
                               "MTHGM\n"
                               "MSHEM\n"
                               "MMMMM\n";

int trianglesOf(const ModelSet& set, int index)
{
    const Md2Model* model = set.model(index);
    return model != nullptr ? model->triangleCount : 0;
}

class Frame : public testing::Test {
protected:
    void SetUp() override
    {
        GlContext::get();
        GlContext::resetState();
        Clock::freezeAt(100.0);
    }
    void TearDown() override { Clock::release(); }
};

TEST_F(Frame, LevelDrawCountsEveryModelAndTheFloorUnderACulledTorch)
{
    GameSession session(SmallLevel);
    ASSERT_TRUE(session.started());
    Level& level = *session.game().level;
    const int wall = trianglesOf(*level.models, 0);
    const int floor = trianglesOf(*level.models, 1);
    const int torch = trianglesOf(*level.models, 2);
    ASSERT_GT(wall * floor * torch, 0);

    const Frustum everything;
    const DrawStats all = level.draw(everything, false, RenderMode::DisplayLists);
    // 14 wall cells, 3 floor cells (one was the monster's), the torch and the floor beneath it.
    EXPECT_EQ(all.triangles, 14 * wall + 4 * floor + torch);
    EXPECT_EQ(all.vertices, 3 * all.triangles);

    Frustum nothing;
    for (auto& plane : nothing.planes)
        plane[3] = -1000.0f; // every point lies 1000 units outside every plane
    EXPECT_EQ(level.draw(nothing, true, RenderMode::DisplayLists).triangles, floor);
    EXPECT_EQ(level.draw(nothing, false, RenderMode::GLCommands), DrawStats{});
}

TEST_F(Frame, TitleOfTheNextPassShowsTheTrianglesOfLevelHeroAndMonsters)
{
    GameSession session(SmallLevel);
    ASSERT_TRUE(session.started());
    Game& game = session.game();
    game.cullingEnabled = false;
    const Level& level = *game.level;
    const int levelTriangles = 14 * trianglesOf(*level.models, 0) + 4 * trianglesOf(*level.models, 1) +
                               trianglesOf(*level.models, 2);
    // The hero has not moved: he is drawn in the fighting pose; the monster runs.
    const int expected = levelTriangles + trianglesOf(*game.hero->fightingModels, 0) +
                         trianglesOf(*game.monsterManager->runningModels, 0);

    session.pass();
    EXPECT_EQ(game.frameStats.triangles, expected);
    const std::string title = windowTitle(game, 1.0);
    EXPECT_NE(title.find("Monster: 1   |    Triangles: " + std::to_string(expected) + "   |"), std::string::npos)
        << title;
}

TEST_F(Frame, ViewFollowsTheHeroOneFrameLate)
{
    GameSession session(SmallLevel);
    ASSERT_TRUE(session.started());
    Game& game = session.game();
    session.pass();
    const Vec3 before = game.hero->position;
    game.hero->position.x += 30.0f;
    session.pass(); // this frame's view still looks at the old position; follow then moves the target
    EXPECT_FLOAT_EQ(game.camera->target.x, before.x + 30.0f);
    EXPECT_FLOAT_EQ(game.camera->target.y, 50.0f);
}

} // namespace
