// dunmor-gl-run, which the scripts that measure on every implementation use: the command runs on a display
// of its own in the row's environment only after the GL probe reported the row's renderer, a driver that
// hands over to another one stops it before the command starts, the caller's choice of another
// implementation reaches nothing, and what it started for the command ends with it.
#include "processes/LocalSocket.h"
#include "processes/Subprocess.h"
#include "support/GlImplementation.h"
#include "support/GlImplementationSession.h"
#include "support/ProcessChecks.h"
#include "support/TempDir.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The command's standard output in lines, standard error (the driver's own lines and the command's) in
// errorLines.
using Outcome = Subprocess::Finished;

Outcome glRun(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {})
{
    std::vector<std::string> argv{DUNMOR_GL_RUN_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    Subprocess::Options options;
    options.collectStderr = true;
    options.extraEnv = environment;
    return Subprocess::runToEnd(argv, options, 5min);
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "\n    " + line;
    return text;
}

std::string lineStarting(const std::vector<std::string>& lines, const std::string& prefix)
{
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0)
            return line;
    return "";
}

class GlRun : public testing::TestWithParam<std::string> {};

// The GL probe run as the command: it must get the very implementation the driver checked.
TEST_P(GlRun, RunsTheCommandOnTheRowsImplementation)
{
    const GlImplementation& row = *GlImplementation::named(GetParam());
    const Outcome run = glRun({row.name, "--", DUNMOR_GLINFO_BINARY});
    ASSERT_EQ(run.status, 0) << joined(run.lines) << joined(run.errorLines);
    const std::string renderer = lineStarting(run.lines, "renderer: ");
    EXPECT_TRUE(row.reports(renderer.substr(std::string("renderer: ").size()))) << renderer;
    EXPECT_EQ(lineStarting(run.errorLines, "dunmor-gl-run: on ").rfind("dunmor-gl-run: on " + row.name + ": " + row.renderer, 0),
              0u)
        << joined(run.errorLines);
}

INSTANTIATE_TEST_SUITE_P(LinuxRows, GlRun, testing::Values("llvmpipe", "softpipe", "zink", "virgl"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// zink told not to present through its own window code quietly runs llvmpipe: the command never starts.
TEST(GlRunChecks, ADriverThatHandsOverToAnotherStopsItBeforeTheCommand)
{
    TempDir dir;
    const Outcome run = glRun({"zink", "--", "/bin/sh", "-c", "touch '" + dir.file("ran") + "'"},
                              {"LIBGL_KOPPER_DISABLE=true"});
    EXPECT_EQ(run.status, 125);
    EXPECT_FALSE(std::filesystem::exists(dir.file("ran")));
    ASSERT_FALSE(run.errorLines.empty());
    EXPECT_EQ(run.errorLines[0].rfind("dunmor-gl-run: zink: the renderer is \"llvmpipe (LLVM ", 0), 0u) << joined(run.errorLines);
}

// Left in the caller's environment, virgl's variable would make the display a virgl client and the command
// another implementation than the row's.
TEST(GlRunChecks, AnotherRowsVariableInTheCallersEnvironmentReachesNeitherTheDisplayNorTheCommand)
{
    const Outcome run = glRun({"llvmpipe", "--", "/bin/sh", "-c", "echo \"GALLIUM_DRIVER=$GALLIUM_DRIVER\"; exec " +
                                                                      std::string(DUNMOR_GLINFO_BINARY)},
                              {"GALLIUM_DRIVER=virpipe", "MESA_LOADER_DRIVER_OVERRIDE=zink"});
    ASSERT_EQ(run.status, 0) << joined(run.lines) << joined(run.errorLines);
    EXPECT_EQ(run.lines.front(), "GALLIUM_DRIVER=");
    EXPECT_EQ(lineStarting(run.lines, "renderer: ").rfind("renderer: llvmpipe (LLVM ", 0), 0u) << joined(run.lines);
}

TEST(GlRunChecks, PassesTheCommandsStatusOnAndRefusesBadCommandLines)
{
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string firstError; // the start of standard error's first line; empty: nothing on it but the row's line
    };
    for (const Case& c : std::vector<Case>{
             {{"llvmpipe", "--", "/bin/sh", "-c", "exit 7"}, 7, ""},
             {{"llvmpipe", "/bin/sh", "-c", "exit 0"}, 0, ""},
             {{"llvmpipe", "--", "/nonexistent/program"}, 127, ""},
             {{"swiftshader", "--", "true"}, 2, "dunmor-gl-run: swiftshader names no implementation"},
             {{"llvmpipe", "--"}, 2, "dunmor-gl-run: no command given"},
             {{}, 2, "dunmor-gl-run: no implementation given"},
         }) {
        const Outcome run = glRun(c.arguments);
        EXPECT_EQ(run.status, c.status) << joined(c.arguments) << joined(run.errorLines);
        if (c.firstError.empty())
            continue;
        ASSERT_FALSE(run.errorLines.empty()) << joined(c.arguments);
        EXPECT_EQ(run.errorLines[0], c.firstError) << joined(run.errorLines);
        EXPECT_NE(lineStarting(run.errorLines, "usage: dunmor-gl-run ROW").find("(rows: llvmpipe, softpipe, zink, virgl, "
                                                                            "wine-llvmpipe, wine-zink)"),
                  std::string::npos)
            << joined(run.errorLines);
    }
}

TEST(GlRunChecks, ListsTheRowsOfTheTable)
{
    const Outcome run = glRun({"--list"});
    ASSERT_EQ(run.status, 0);
    std::vector<std::string> expected;
    for (const GlImplementation& row : GlImplementation::all())
        expected.push_back(row.name + (row.system == GlImplementation::System::Wine ? " wine" : " linux") +
                           (row.shortRuns ? " short" : ""));
    EXPECT_EQ(run.lines, expected);
    EXPECT_EQ(run.lines[1], "softpipe linux short");
}

struct Ending {
    const char* name;
    const char* row;
    bool terminate; // the driver told to end, else the command ends by itself
    int status;
};

class GlRunEnding : public testing::TestWithParam<Ending> {};

// The display, and virgl's server when the driver started it, end with the command, however it ends.
TEST_P(GlRunEnding, StopsWhatItStartedForTheCommand)
{
    const Ending& c = GetParam();
    const bool serverBefore = localSocketListens(GlImplementationSession::VirglSocket);
    TempDir dir;
    const std::string release = dir.file("release");
    const std::string script = "echo \"$DISPLAY\"; while [ ! -e '" + release + "' ]; do sleep 0.05; done; exit 3";
    Subprocess::Options options;
    options.collectStderr = true;
    Subprocess run({DUNMOR_GL_RUN_BINARY, c.row, "--", "/bin/sh", "-c", script}, options);
    std::string display;
    ASSERT_TRUE(run.waitForLineWhere([](const std::string& line) { return line.rfind(":", 0) == 0; }, 60s, &display))
        << joined(run.lines()) << joined(run.errorLines());
    const pid_t xvfb = childNamed(run.pid(), "Xvfb");
    ASSERT_GT(xvfb, 0);
    const pid_t server = childNamed(run.pid(), "virgl_test_serv");
    if (std::string(c.row) == "virgl" && !serverBefore) {
        EXPECT_GT(server, 0) << "no virgl server was listening, and none was started";
    }

    if (c.terminate)
        kill(run.pid(), SIGTERM);
    else
        dir.write("release", "");
    EXPECT_EQ(run.waitForExit(60s), c.status) << joined(run.errorLines());
    EXPECT_TRUE(processEnds(xvfb, 0ms));
    EXPECT_EQ(displayLeftovers(display, xvfb), "");
    if (server > 0) {
        EXPECT_TRUE(processEnds(server, 0ms));
        EXPECT_FALSE(localSocketListens(GlImplementationSession::VirglSocket));
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, GlRunEnding,
                         testing::Values(Ending{"CommandEnds", "llvmpipe", false, 3},
                                         Ending{"DriverTerminated", "llvmpipe", true, 128 + SIGTERM},
                                         Ending{"CommandEndsOnVirgl", "virgl", false, 3},
                                         Ending{"DriverTerminatedOnVirgl", "virgl", true, 128 + SIGTERM}),
                         [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

// On a Wine row the command is a Windows program, started under a Wine prefix of the driver's own.
TEST(GlRunWine, RunsAWindowsProgramUnderWineOnTheRow)
{
    const GlImplementation& row = *GlImplementation::named("wine-zink");
    const Outcome run = glRun({row.name, "--", std::string(DUNMOR_WINDOWS_BUILD) + "/tools/glinfo/dunmor-glinfo.exe"});
    ASSERT_EQ(run.status, 0) << joined(run.lines) << joined(run.errorLines);
    std::string renderer = lineStarting(run.lines, "renderer: ");
    if (!renderer.empty() && renderer.back() == '\r')
        renderer.pop_back();
    EXPECT_TRUE(row.reports(renderer.substr(std::string("renderer: ").size()))) << renderer;
    EXPECT_NE(lineStarting(run.errorLines, "dunmor-gl-run: on wine-zink: zink (llvmpipe"), "") << joined(run.errorLines);
}

} // namespace
