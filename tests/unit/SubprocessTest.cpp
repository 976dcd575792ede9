// Children of Subprocess: nothing of them outlives the object, a child that ignores SIGTERM is still
// ended and reaped, no child holds the pipe of another, and a child's standard input is fed to its end.

#include "processes/Subprocess.h"
#include "support/ProcessChecks.h"

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

bool isNumber(const std::string& line)
{
    return !line.empty() && line.find_first_not_of("0123456789") == std::string::npos;
}

std::string linkOf(const std::string& path)
{
    char target[256] = {};
    const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : "";
}

struct EndCase {
    const char* name;
    // A shell script that starts a sleeping child in the background and prints its process id first.
    const char* script;
    bool endsByItself; // else it is stopped
    int status;
};

void PrintTo(const EndCase& c, std::ostream* out)
{
    *out << c.name;
}

class SubprocessEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(SubprocessEnd, LeavesNoProcessOfItsGroupBehindAndIsReaped)
{
    const EndCase& c = GetParam();
    pid_t shell = -1;
    std::string background;
    {
        Subprocess child({"/bin/sh", "-c", c.script}, Subprocess::Options{});
        shell = child.pid();
        ASSERT_TRUE(child.waitForLineWhere(isNumber, 10s, &background));
        if (c.endsByItself) {
            EXPECT_EQ(child.waitForExit(60s), c.status);
            // Whatever it left running ends with it, also before the object does.
            EXPECT_TRUE(processEnds(std::stoi(background), 10s));
        } else {
            EXPECT_EQ(child.stop(), c.status);
        }
    }
    EXPECT_TRUE(notLeftUnreaped(shell));
    EXPECT_TRUE(processEnds(shell, 0ms));
    EXPECT_TRUE(processEnds(std::stoi(background), 10s)) << "background process " << background;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SubprocessEnd,
    ::testing::Values(EndCase{"EndsOnTerm", "sleep 600 & echo $!; exec sleep 600", false, 128 + SIGTERM},
                      EndCase{"IgnoresTerm", "trap '' TERM; sleep 600 & echo $!; exec sleep 600", false,
                              128 + SIGKILL},
                      EndCase{"ExitsLeavingAChild", "sleep 600 & echo $!; exit 3", true, 3}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST(Subprocess, AChildDoesNotHoldThePipeOfAnother)
{
    Subprocess first({"/bin/sh", "-c", "echo started; exec sleep 600"}, Subprocess::Options{});
    ASSERT_TRUE(first.waitForLine("started", 10s));
    const std::string firstPipe = linkOf("/proc/" + std::to_string(first.pid()) + "/fd/1");
    ASSERT_EQ(firstPipe.rfind("pipe:", 0), 0u) << firstPipe;

    // The second child lists every descriptor it holds; the one that read the folder is gone by then.
    Subprocess second({"/bin/sh", "-c", "for f in /proc/$$/fd/*; do readlink \"$f\" || true; done"},
                      Subprocess::Options{});
    ASSERT_EQ(second.waitForExit(30s), 0);
    const auto held = second.lines();
    ASSERT_FALSE(held.empty());
    for (const std::string& link : held)
        EXPECT_NE(link, firstPipe);
}

// Standard error kept apart, more of it than a pipe holds: a child that fills one pipe while the other is read
// must not stall, and neither stream takes a line of the other, a last line without its line end included.
TEST(Subprocess, KeepsStandardErrorApartWhenAsked)
{
    Subprocess::Options options;
    options.collectStderr = true;
    Subprocess child({"/bin/sh", "-c",
                      "i=0; while [ $i -lt 3000 ]; do echo \"error line $i\" >&2; i=$((i+1)); done; "
                      "echo out; printf 'last error' >&2"},
                     options);
    EXPECT_EQ(child.waitForExit(30s), 0);
    EXPECT_EQ(child.lines(), std::vector<std::string>{"out"});
    const std::vector<std::string> errors = child.errorLines();
    ASSERT_EQ(errors.size(), 3001u);
    EXPECT_EQ(errors.front(), "error line 0");
    EXPECT_EQ(errors[2999], "error line 2999");
    EXPECT_EQ(errors.back(), "last error");
}

// More than a pipe holds (64 KiB), so that the writes wait for the child to read.
TEST(Subprocess, FeedsTheChildsStandardInputToItsEnd)
{
    Subprocess::Options options;
    options.feedInput = true;
    Subprocess child({"/usr/bin/wc", "-c"}, options);
    const std::string block(100000, 'x');
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(child.writeInput(block.data(), block.size()));
    EXPECT_EQ(child.waitForExit(30s), 0);
    ASSERT_EQ(child.lines().size(), 1u);
    EXPECT_EQ(child.lines()[0], "500000");
}

// A child that stops reading, before a write or halfway through a long one, turns it into a failure, not
// into a SIGPIPE that would end the writer.
TEST(Subprocess, WritingToAChildThatStoppedReadingFailsWithoutASignal)
{
    const char* const scripts[] = {"exec 0<&-; echo closed; exec sleep 600",
                                   "/usr/bin/head -c 1000 >/dev/null; exec 0<&-; echo closed; exec sleep 600"};
    for (const char* script : scripts) {
        Subprocess::Options options;
        options.feedInput = true;
        Subprocess child({"/bin/sh", "-c", script}, options);
        const std::string block(1 << 20, 'x'); // more than the pipe holds: the reader leaves during the write
        EXPECT_FALSE(child.writeInput(block.data(), block.size())) << script;
        EXPECT_TRUE(child.waitForLine("closed", 10s)) << script;
        EXPECT_FALSE(child.writeInput(block.data(), 10)) << "the input stays closed: " << script;
        sigset_t pending;
        sigpending(&pending);
        EXPECT_EQ(sigismember(&pending, SIGPIPE), 0) << script;
        EXPECT_EQ(child.stop(), 128 + SIGTERM) << script;
    }
}

TEST(Subprocess, FindsAProgramOnThePath)
{
    const std::string shell = Subprocess::findProgram("sh");
    ASSERT_GT(shell.size(), 3u);
    EXPECT_EQ(shell.substr(shell.size() - 3), "/sh");
    EXPECT_EQ(access(shell.c_str(), X_OK), 0);
    EXPECT_EQ(Subprocess::findProgram("no-such-program-anywhere"), "");
}

} // namespace
