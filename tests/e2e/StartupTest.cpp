#include "support/GameProcess.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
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

// Where the window cannot be opened, the game says so and adds the window library's own reason.
struct WindowFailure {
    const char* name;
    bool display;                           // whether the game is given a virtual display
    std::vector<std::string> serverOptions; // of that display
    std::vector<std::string> environment;   // for the game, besides the display
    const char* libraryStatus;              // of "* Initializing GLFW: "
    const char* libraryError;               // the start of the reason, as the window library words it
};

void PrintTo(const WindowFailure& failure, std::ostream* out)
{
    *out << failure.name;
}

const WindowFailure WindowFailures[] = {
    // The window library may already refuse to start without a display.
    {"NoDisplay", false, {}, {"DISPLAY=:9999"}, "FAIL", "X11: Failed to open display :9999"},
    {"DisplayWithoutGl", true, {"-extension", "GLX"}, {}, "SUCCESS", "GLX: GLX extension not found"},
    // The server refuses indirect contexts, as an X server does by default.
    {"IndirectGlRefused", true, {}, {"LIBGL_ALWAYS_INDIRECT=1"}, "SUCCESS", "GLX: Failed to create context"},
};

class StartupWindowFailure : public testing::TestWithParam<WindowFailure> {};

TEST_P(StartupWindowFailure, SaysSoWithTheLibrarysReasonAndFails)
{
    const WindowFailure& failure = GetParam();
    Stage stage;
    Subprocess::Options options;
    options.workDir = stage.bin();
    options.extraEnv = sanitizerEnvironment();
    options.extraEnv.insert(options.extraEnv.end(), failure.environment.begin(), failure.environment.end());
    std::unique_ptr<VirtualDisplay> display;
    if (failure.display) {
        display = std::make_unique<VirtualDisplay>(VirtualDisplay::DefaultWidth, VirtualDisplay::DefaultHeight,
                                                   failure.serverOptions);
        ASSERT_TRUE(display->started()) << display->error();
        options.extraEnv.push_back("DISPLAY=" + display->display());
    }
    Subprocess game({DUNMOR_GAME_BINARY}, options);
    EXPECT_EQ(game.waitForExit(std::chrono::milliseconds(20000)), 1);
    const auto lines = game.lines();
    ASSERT_EQ(lines.size(), 4u) << testing::PrintToString(lines);
    EXPECT_EQ(lines[0], GameProcess::padded("* Initializing GLFW: ") + GameProcess::padded(failure.libraryStatus));
    EXPECT_EQ(lines[1], GameProcess::padded("* Opening GLFW-Window: ") + GameProcess::padded("FAIL"));
    EXPECT_EQ(lines[2], "The game window could not be opened: is there an X display (DISPLAY)?");
    EXPECT_EQ(lines[3].rfind(failure.libraryError, 0), 0u) << lines[3];
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupWindowFailure, testing::ValuesIn(WindowFailures),
                         [](const testing::TestParamInfo<WindowFailure>& info) { return std::string(info.param.name); });

} // namespace
