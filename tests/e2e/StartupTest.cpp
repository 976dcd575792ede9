/*
 * Checks the ways a game can end early: no level file, Escape soon after the window appears, and
 * no X display. The first two run through GameProcess, while the last starts the binary as a plain
 * Subprocess to give it its own environment. Console output is examined once the process has
 * ended, and the exit code separates a missing level (0) from a window that cannot open (1).
 */
#include "support/GameProcess.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <regex>

namespace {

bool contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A small level the game accepts: the goal two cells from the start, one scenery model.
const char* const TinyLevel = "4 3 1\n"
                              "M N wall\n"
                              "MMMM\n"
                              "MSHE\n"
                              "MMMM\n";

TEST(Startup, MissingLevelEndsAfterTheErrorLineWithoutShutdownLines)
{
    // The stage stays empty, with neither assets nor a level, so the window opens and loading then
    // fails.
    Stage stage;
    GameProcess game(stage);
    ASSERT_EQ(game.waitForExit(), 0);

    const auto lines = game.lines();
    // Stops the test here if output is short, since the indexing below would run past the end.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], GameProcess::padded("* Initializing GLFW: ") + GameProcess::padded("SUCCESS"));
    EXPECT_EQ(lines[1], GameProcess::padded("* Opening GLFW-Window: ") + GameProcess::padded("SUCCESS"));
    EXPECT_EQ(lines.back(), GameProcess::padded("ERROR WHILE LEVEL LOADING"));
    EXPECT_FALSE(contains(lines, "* Shutting down..."));
}

TEST(Startup, EscapeInTheFirstFramesShutsDownCleanly)
{
    Stage stage;
    stage.linkGeneratedAssets();
    stage.writeLevel(1, TinyLevel);
    GameProcess game(stage);
    ASSERT_FALSE(game.waitForGameWindow().empty()) << "no game window";

    // The first pass shows the frame rate 40 and no triangles yet.
    const std::regex format(R"(Dunmor:    Framerate: \d+    \|    \(F1\)Frustum Culling is on    \|    )"
                            R"(\(F2\)RenderMode: DisplayLists    \|    Monster: 0   \|    Triangles: \d+   \|    )"
                            R"(Time Running: \d+\.\d{6})");
    // Kept in a variable so that the failure message shows the very title that was matched;
    // regex_match must cover all of it, not just a part.
    const std::string title = game.title();
    EXPECT_TRUE(std::regex_match(title, format)) << title;

    game.press("Escape");
    ASSERT_EQ(game.waitForExit(), 0);
    EXPECT_EQ(game.lastLines(4), ShutdownLines);
    EXPECT_TRUE(contains(game.lines(), "* Starting Main Loop..."));
}

TEST(Startup, WithoutADisplayTheGameSaysSoAndFails)
{
    Stage stage;
    Subprocess::Options options;
    options.workDir = stage.bin();
    options.extraEnv = sanitizerEnvironment();
    // Points the game at a display number where no X server is expected, even when the tests
    // themselves run under one.
    options.extraEnv.push_back("DISPLAY=:9999");
    Subprocess game({DUNMOR_GAME_BINARY}, options);
    EXPECT_EQ(game.waitForExit(std::chrono::milliseconds(20000)), 1);
    const auto lines = game.lines();
    ASSERT_FALSE(lines.empty());
    ASSERT_GE(lines.size(), 3u);
    // Without a display the window library may already refuse to start.
    EXPECT_EQ(lines[0].rfind(GameProcess::padded("* Initializing GLFW: "), 0), 0u);
    // Whichever way the first step went, the window step must report failure, followed by the hint
    // about DISPLAY.
    EXPECT_EQ(lines[1], GameProcess::padded("* Opening GLFW-Window: ") + GameProcess::padded("FAIL"));
    EXPECT_EQ(lines[2], "The game window could not be opened: is there an X display (DISPLAY)?");
}

} // namespace
