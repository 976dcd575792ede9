// dunmor-xrun gives its command a display, passes the command's exit status on, and stops the display
// after it, also when it is itself told to end.

#include "processes/Subprocess.h"
#include "support/ProcessChecks.h"
#include "support/TempDir.h"

#include <csignal>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

struct XrunCase {
    const char* name;
    bool terminateXrun; // else the command ends by itself
    int status;
};

void PrintTo(const XrunCase& c, std::ostream* out)
{
    *out << c.name;
}

class Xrun : public ::testing::TestWithParam<XrunCase> {};

TEST_P(Xrun, RunsTheCommandOnItsOwnDisplayAndStopsTheDisplayAfterIt)
{
    const XrunCase& c = GetParam();
    TempDir dir;
    const std::string release = dir.file("release");
    // Prints the display it got, then waits until the test has found the server and releases it.
    const std::string script = "echo \"$DISPLAY\"; while [ ! -e '" + release + "' ]; do sleep 0.05; done; exit 3";
    Subprocess::Options options;
    options.mergeStderr = true;
    Subprocess xrun({DUNMOR_XRUN_BINARY, "/bin/sh", "-c", script}, options);
    std::string display;
    const auto isDisplay = [](const std::string& line) { return line.rfind(":", 0) == 0; };
    ASSERT_TRUE(xrun.waitForLineWhere(isDisplay, 30s, &display)) << ::testing::PrintToString(xrun.lines());
    const pid_t server = childNamed(xrun.pid(), "Xvfb");
    ASSERT_GT(server, 0);

    if (c.terminateXrun)
        kill(xrun.pid(), SIGTERM);
    else
        dir.write("release", "");
    EXPECT_EQ(xrun.waitForExit(60s), c.status) << ::testing::PrintToString(xrun.lines());
    EXPECT_TRUE(processEnds(server, 0ms));
    EXPECT_EQ(displayLeftovers(display, server), "");
}

INSTANTIATE_TEST_SUITE_P(Endings, Xrun,
                         ::testing::Values(XrunCase{"CommandEnds", false, 3},
                                           XrunCase{"XrunTerminated", true, 128 + SIGTERM}),
                         [](const ::testing::TestParamInfo<XrunCase>& info) { return std::string(info.param.name); });

} // namespace
