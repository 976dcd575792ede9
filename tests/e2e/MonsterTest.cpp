#include "support/GameProcess.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

// Red pixels of the hero's health bar row (the window sits at the screen's top left).
int heroBarLength(const X11Tools& x11)
{
    const X11Tools::ScreenImage screen = x11.captureScreen();
    if (screen.width < 200)
        return -1;
    int red = 0;
    for (int x = 50; x < 160; ++x)
        red += screen.pixel(x, 62) == 0xFF0000 ? 1 : 0;
    return red;
}

void prepare(Stage& stage, const char* level)
{
    stage.linkGeneratedAssets();
    stage.writeLevel(1, level);
}

// The hero in a closed corridor between two monsters; the goal is walled off.
std::string trappedBetween(const std::string& kind, char letter)
{
    return std::string("5 4 3\nM N wall\nH N floor\n") + letter + " E " + kind + "\n" + "MMMMM\nM" + letter + "S" +
           letter + "M\nMMMMM\nMEMMM\n";
}

TEST(Monsters, MeleeMonstersBesideTheStartHurtTheHeroOnlyAfterTheGrace)
{
    Stage stage;
    prepare(stage, trappedBetween("ghoul", 'G').c_str());
    GameProcess game(stage);
    ASSERT_FALSE(game.waitForGameWindow().empty());
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(heroBarLength(game.x11()), 100) << "full health during the grace";

    int length = 100;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (length == 100 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(250ms);
        length = heroBarLength(game.x11());
    }
    EXPECT_LT(length, 100) << "the ghouls never hurt the hero";
    game.press("Escape");
    game.dismissDialog(2s); // in case the hero fell meanwhile
    EXPECT_EQ(game.waitForExit(), 0);
}

TEST(Monsters, AHeroWhoCannotEscapeIsDefeated)
{
    Stage stage;
    prepare(stage, trappedBetween("troll", 'B').c_str());
    GameProcess game(stage);
    ASSERT_FALSE(game.waitForGameWindow().empty());
    ASSERT_TRUE(game.dismissDialog(90s)) << "no defeat message";
    ASSERT_EQ(game.waitForExit(), 0);
    EXPECT_EQ(game.lastLines(4), ShutdownLines);
}

} // namespace
