#include "e2e/CasterArena.h"
#include "support/GameProcess.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <thread>

// A whole game the way a player goes through it: level 1 to its goal, the dialog, level 2 with a caster
// throwing and a pool rippling, then Escape. In the sanitized build this is the run that must end without
// any sanitizer report.
namespace {

// The goal is one step ahead of the start; a ghoul waits in the corner and a pool beside the hero.
const char* const LevelOne = "5 5 3\n"
                             "M N wall\n"
                             "H N floor\n"
                             "G E ghoul\n"
                             "MMMMM\n"
                             "MHEHM\n"
                             "MHSWM\n"
                             "MGHHM\n"
                             "MMMMM\n";

TEST(Playthrough, LevelOneToItsGoalThenLevelTwoUntilEscape)
{
    Stage stage;
    stage.linkGeneratedAssets();
    stage.writeLevel(1, LevelOne);
    stage.writeLevel(2, CasterArena);
    GameProcess game(stage);
    ASSERT_FALSE(game.waitForGameWindow().empty()) << "no game window";

    ASSERT_TRUE(game.walkIntoGoal()) << "the hero did not reach the goal of level 1";
    ASSERT_TRUE(game.dismissDialog());
    ASSERT_TRUE(game.waitForLine(GameProcess::padded("* Loading Level: ") + "../Levels/CastleLevel2.txt"));
    ASSERT_FALSE(game.waitForGameWindow().empty()) << "no game window on level 2";

    std::this_thread::sleep_for(5s); // the caster throws every two seconds
    game.press("Escape");
    ASSERT_EQ(game.waitForExit(), 0);

    EXPECT_EQ(game.lastLines(4), ShutdownLines);
    const auto lines = game.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), GameProcess::padded("ERROR WHILE LEVEL LOADING")), 0);
}

} // namespace
