// The checks a timed run makes of its own figures, one made-up run a row.

#include "timing/TimingChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// `n` frames of `ms` each, then the given ones.
std::vector<double> frames(std::size_t n, double ms, const std::vector<double>& more = {})
{
    std::vector<double> all(n, ms);
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

TEST(TimingChecks, CatchFiguresThatCannotBeRight)
{
    const struct {
        const char* name;
        std::vector<double> wall;
        std::vector<double> gpu;
        double floor;
        std::vector<std::string> failures; // the start of each line, in order
    } cases[] = {
        {"a clean run", frames(120, 4.0, {9.0, 3.5}), frames(122, 3.0), 0.5, {}},
        {"a clean run without GPU times", frames(30, 2.0), {}, 0.5, {}},
        {"GPU times not read yet", frames(30, 2.0), frames(30, -1.0), 0.5, {}},
        {"frames faster than a readback", frames(40, 4.0, {0.3, 0.2}), {}, 0.5,
         {"run: 2 of 42 frames took less than three quarters of reading back one pixel (0.5000 ms), the fastest "
          "0.2000 ms"}},
        {"exactly a readback", frames(40, 0.5), {}, 0.5, {}},
        {"a little under a readback timed at a busy moment", frames(40, 1.8), {}, 1.9, {}},
        // One frame in a hundred may fall below: the readback is timed once, and so is that frame.
        {"one frame in a hundred faster than a readback", frames(99, 4.0, {0.1}), {}, 0.5, {}},
        {"two frames in a hundred faster than a readback", frames(98, 4.0, {0.1, 0.1}), {}, 0.5,
         {"run: 2 of 100 frames took less than three quarters"}},
        // A clock that misses the drawing: most frames end early, every fifth waits for the others' work.
        {"mean far above the median", frames(40, 0.3, frames(10, 40.0)), {}, 0.1,
         {"run: the mean frame (8.240 ms) is 27.5 times the median (0.300 ms), more than 3"}},
        {"a spread too few frames to judge", frames(10, 0.3, frames(4, 40.0)), {}, 0.1, {}},
        // A machine ten times busier than it has cores: now and then a frame of 30 ms among frames of 0.6 ms,
        // the mean 5.5 times the median but less than 3 ms above it.
        {"short frames on a busy machine", frames(100, 0.6, frames(10, 30.0)), {}, 0.1, {}},
        {"mean three times the median", frames(30, 1.0, {61.0}), {}, 0.1, {}},
        {"GPU time above the frame", frames(30, 0.4), frames(30, 5.0), 0.1,
         {"run: 30 of 30 frames took less than their GPU time, by up to 4.600 ms (5.000 ms of GPU time in "
          "0.400 ms)"}},
        // A result that is a clock reading rather than a duration, in one frame.
        {"one GPU time that is no duration", frames(30, 17.0), frames(29, 2.0, {1885349.0}), 0.1,
         {"run: 1 of 30 frames took less than their GPU time, by up to 1885332.000 ms"}},
        {"GPU time within its margin", frames(30, 4.0), frames(30, 4.5), 0.1, {}},
        {"every check at once", frames(40, 0.05, frames(10, 40.0)), frames(50, 6.0), 0.1,
         {"run: 40 of 50 frames took less than three quarters", "run: the mean frame",
          "run: 40 of 50 frames took less than their GPU"}},
        {"no frames", {}, {}, 0.5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TimingVerdict verdict = TimingChecks::of("run", c.wall, c.gpu, c.floor);
        EXPECT_EQ(verdict.trusted, c.failures.empty());
        ASSERT_EQ(verdict.failures.size(), c.failures.size());
        for (std::size_t k = 0; k < c.failures.size(); ++k)
            EXPECT_EQ(verdict.failures[k].rfind(c.failures[k], 0), 0u) << verdict.failures[k];
    }
}

TEST(TimingVerdict, AddingAVerdictTakesItsFailuresIn)
{
    TimingVerdict all;
    all.add(TimingVerdict{});
    EXPECT_TRUE(all.trusted);
    TimingVerdict failed;
    failed.fail("level 1: too fast");
    all.add(failed);
    all.add(TimingVerdict{});
    EXPECT_FALSE(all.trusted);
    EXPECT_EQ(all.failures, std::vector<std::string>{"level 1: too fast"});
}

} // namespace
