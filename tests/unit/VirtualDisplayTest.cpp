// A private X server serves a screen of the asked size and leaves no process, socket or lock file once
// its object ends.

#include "processes/Subprocess.h"
#include "processes/VirtualDisplay.h"
#include "support/ProcessChecks.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(VirtualDisplay, ServesAScreenOfAtLeastTheAskedSizeAndLeavesNothingBehind)
{
    std::string name;
    pid_t server = -1;
    {
        // Wider than the default, lower than it: the screen is never smaller than the default.
        VirtualDisplay display(1600, 600);
        ASSERT_TRUE(display.started()) << display.error();
        name = display.display();
        server = display.pid();
        ASSERT_GT(server, 0);
        int status = -1;
        const std::string info = Subprocess::run({"/usr/bin/xdpyinfo"}, display.environment(), &status);
        EXPECT_EQ(status, 0) << info;
        EXPECT_NE(info.find("dimensions:    1600x1024 pixels"), std::string::npos) << info;
    }
    EXPECT_TRUE(notLeftUnreaped(server));
    EXPECT_TRUE(processEnds(server, 0ms));
    EXPECT_EQ(displayLeftovers(name, server), "");
}

} // namespace
