/*
 * Plays a running game through key presses on small levels and judges it by its console lines,
 * window title and exit code. Each test fills a Stage before constructing the GameProcess on it,
 * because the game reads its level files from there. Where a later step depends on an earlier
 * input, the test first waits for the line that input prints. Checks on the output as a whole come
 * after waitForExit, when it is complete.
 */
#include "support/GameProcess.h"
#include "support/SmallLevels.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Compares whole lines, so counting "RenderMode: DrawArrays" does not also count "RenderMode:
// DrawArraysAndVBO".
long countOf(const std::vector<std::string>& lines, const std::string& line)
{
    return std::count(lines.begin(), lines.end(), line);
}

// A null level2 leaves the second level unwritten, which is how a test makes loading it fail;
// level1 is always written.
void prepare(Stage& stage, const char* level1, const char* level2)
{
    stage.linkGeneratedAssets();
    stage.writeLevel(1, level1);
    if (level2 != nullptr)
        stage.writeLevel(2, level2);
}

TEST(Play, FunctionKeysActOncePerPressAndShowInTheTitle)
{
    Stage stage;
    prepare(stage, Room, nullptr);
    GameProcess game(stage);
    ASSERT_FALSE(game.waitForGameWindow().empty());

    game.press("F1", 400ms); // held over many frames: one toggle
    ASSERT_TRUE(game.waitForLine("Frustum Culling is off"));
    // The title is read once without retrying, so it gets time to catch up with the console line.
    std::this_thread::sleep_for(300ms);
    EXPECT_NE(game.title().find("(F1)Frustum Culling is off"), std::string::npos) << game.title();

    // The mode starts at DisplayLists, so four presses lead through Immediate, DrawArrays and
    // DrawArraysAndVBO back to it; the line awaited next belongs to the fourth press.
    for (int i = 0; i < 4; ++i)
        game.press("F2");
    ASSERT_TRUE(game.waitForLine("RenderMode: DisplayLists"));
    game.press("F3");
    ASSERT_TRUE(game.waitForLine("WireFrame on"));
    game.press("F3");
    ASSERT_TRUE(game.waitForLine("WireFrame off"));
    game.press("F2");
    ASSERT_TRUE(game.waitForLine("RenderMode: Immediate"));
    std::this_thread::sleep_for(300ms);
    EXPECT_NE(game.title().find("(F2)RenderMode: Immediate"), std::string::npos) << game.title();
    game.press("F1");
    game.press("F4");
    ASSERT_TRUE(game.waitForLine("Framerate on"));
    // The measured number varies, so only the start of the line can be matched.
    ASSERT_TRUE(game.process().waitForLineStarting("Framerate: ", 10s));
    game.press("F4");
    ASSERT_TRUE(game.waitForLine("Framerate off"));

    game.press("Escape");
    ASSERT_EQ(game.waitForExit(), 0);
    std::vector<std::string> toggles;
    for (const std::string& line : game.lines()) {
        // "Framerate on" and "Framerate off" are compared whole to keep the "Framerate: "
        // measurements, whose number and count vary, out of the list.
        if (line.rfind("Frustum", 0) == 0 || line.rfind("RenderMode", 0) == 0 || line.rfind("WireFrame", 0) == 0 ||
            line == "Framerate on" || line == "Framerate off")
            toggles.push_back(line);
    }
    // Order and number both matter: had the held F1 toggled twice, an extra "Frustum Culling is
    // on" would follow the first entry.
    EXPECT_EQ(toggles, (std::vector<std::string>{"Frustum Culling is off", "RenderMode: Immediate",
                                                 "RenderMode: DrawArrays", "RenderMode: DrawArraysAndVBO",
                                                 "RenderMode: DisplayLists", "WireFrame on", "WireFrame off",
                                                 "RenderMode: Immediate", "Frustum Culling is on", "Framerate on",
                                                 "Framerate off"}));
}

// A press and release that both fall between two passes is still seen, once, by the next pass.
TEST(Play, KeyTapsShorterThanAPassAreSeenOnce)
{
    Stage stage;
    prepare(stage, Room, nullptr);
    GameProcess game(stage);
    ASSERT_FALSE(game.waitForGameWindow().empty());

    game.tap("F1");
    ASSERT_TRUE(game.waitForLine("Frustum Culling is off"));
    game.tap("F2");
    ASSERT_TRUE(game.waitForLine("RenderMode: Immediate"));
    // Leaves time for a wrongly repeated toggle to print before the game ends.
    std::this_thread::sleep_for(500ms);
    game.tap("Escape");
    ASSERT_EQ(game.waitForExit(), 0);
    EXPECT_EQ(game.lastLines(4), ShutdownLines);
    const auto lines = game.lines();
    // A tap seen twice would switch culling back on, or move the mode on from Immediate to
    // DrawArrays, so both follow-up lines must be absent.
    EXPECT_EQ(countOf(lines, "Frustum Culling is off"), 1);
    EXPECT_EQ(countOf(lines, "Frustum Culling is on"), 0);
    EXPECT_EQ(countOf(lines, "RenderMode: Immediate"), 1);
    EXPECT_EQ(countOf(lines, "RenderMode: DrawArrays"), 0);
}

TEST(Play, GoalOfLevelOneLoadsLevelTwoAndItsGoalEndsTheGame)
{
    Stage stage;
    prepare(stage, GoalAhead, GoalAhead);
    GameProcess game(stage);
    ASSERT_TRUE(game.walkIntoGoal());
    ASSERT_TRUE(game.dismissDialog());
    // Without this wait the second walk could begin while level one's dialog is still closing.
    ASSERT_TRUE(game.waitForLine(GameProcess::padded("* Loading Level: ") + "../Levels/CastleLevel2.txt"));

    ASSERT_TRUE(game.walkIntoGoal());
    ASSERT_TRUE(game.dismissDialog());
    ASSERT_EQ(game.waitForExit(), 0);
    EXPECT_EQ(game.lastLines(4), ShutdownLines);
    EXPECT_EQ(countOf(game.lines(), GameProcess::padded("* Loading Level: ") + "../Levels/CastleLevel3.txt"), 0);
}

TEST(Play, MissingLevelTwoEndsAfterTheErrorLine)
{
    Stage stage;
    prepare(stage, GoalAhead, nullptr);
    GameProcess game(stage);
    ASSERT_TRUE(game.walkIntoGoal());
    ASSERT_TRUE(game.dismissDialog());
    ASSERT_EQ(game.waitForExit(), 0);
    // The error line goes in front of a copy of the four shutdown lines, giving the five compared
    // below: a failed second level still shuts down in order and exits with 0.
    auto expected = ShutdownLines;
    expected.insert(expected.begin(), GameProcess::padded("ERROR WHILE LEVEL LOADING"));
    EXPECT_EQ(game.lastLines(5), expected);
}

} // namespace
