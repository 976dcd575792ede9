#include "results/FrameStatistics.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<double> repeated(std::initializer_list<std::pair<int, double>> runs)
{
    std::vector<double> times;
    for (const auto& [count, ms] : runs)
        times.insert(times.end(), static_cast<std::size_t>(count), ms);
    return times;
}

struct StatisticsCase {
    std::string name;
    std::vector<double> milliseconds;
    FrameStatistics expected;
};

// The lows are the slowest 1 % and 0.1 % of the frames (at least one) as a frame rate; percentiles are
// frames that were measured; the rate is frames over summed time, not over the median.
TEST(FrameStatistics, FiguresOfMadeUpFrameTimes)
{
    const double sd2 = std::sqrt(200.0); // 10 and 30 ms
    const StatisticsCase cases[] = {
        {"none", {}, {}},
        {"one frame", {7.0}, {1, 7.0, 7.0, 7.0, 7.0, 0.0, 7.0, 7.0, 1000.0 / 7.0, 1000.0 / 7.0, 1000.0 / 7.0}},
        {"two frames", {30.0, 10.0}, {2, 20.0, 20.0, 10.0, 30.0, sd2, 30.0, 30.0, 50.0, 1000.0 / 30.0, 1000.0 / 30.0}},
        {"ties", {5.0, 5.0, 5.0, 5.0}, {4, 5.0, 5.0, 5.0, 5.0, 0.0, 5.0, 5.0, 200.0, 200.0, 200.0}},
        {"even count, middle two", {1.0, 3.0, 2.0, 2.0},
         {4, 2.0, 2.0, 1.0, 3.0, std::sqrt(2.0 / 3.0), 3.0, 3.0, 500.0, 1000.0 / 3.0, 1000.0 / 3.0}},
        // 1000 frames: the slowest ten (one of 100 ms, nine of 40) are the 1 % low, the slowest one the 0.1 %
        // low; the 99th percentile is still a 10 ms frame.
        {"a thousand frames with a few slow ones", repeated({{990, 10.0}, {9, 40.0}, {1, 100.0}}),
         {1000, 10.36, 10.0, 10.0, 100.0, 4.010796240958457, 10.0, 10.0, 1000.0 / 10.36, 10.0 / 0.46, 10.0}},
        // 250 frames: 1 % is two and a half frames, so the slowest two.
        {"the slowest whole frames", repeated({{248, 10.0}, {1, 30.0}, {1, 50.0}}),
         {250, 10.24, 10.0, 10.0, 50.0, 2.823879811315457, 10.0, 10.0, 1000.0 / 10.24, 25.0, 20.0}},
    };
    for (const StatisticsCase& c : cases) {
        const FrameStatistics s = FrameStatistics::of(c.milliseconds);
        const FrameStatistics& e = c.expected;
        EXPECT_EQ(s.frames, e.frames) << c.name;
        EXPECT_NEAR(s.mean, e.mean, 1e-9) << c.name;
        EXPECT_NEAR(s.median, e.median, 1e-9) << c.name;
        EXPECT_NEAR(s.minimum, e.minimum, 1e-9) << c.name;
        EXPECT_NEAR(s.maximum, e.maximum, 1e-9) << c.name;
        EXPECT_NEAR(s.deviation, e.deviation, 1e-9) << c.name;
        EXPECT_NEAR(s.p95, e.p95, 1e-9) << c.name;
        EXPECT_NEAR(s.p99, e.p99, 1e-9) << c.name;
        EXPECT_NEAR(s.framesPerSecond, e.framesPerSecond, 1e-9) << c.name;
        EXPECT_NEAR(s.low1PercentFps, e.low1PercentFps, 1e-9) << c.name;
        EXPECT_NEAR(s.low01PercentFps, e.low01PercentFps, 1e-9) << c.name;
    }
}

TEST(FrameStatistics, DeviationOfASpreadRun)
{
    // 2, 4, 4, 4, 5, 5, 7, 9: mean 5, squares summing to 32, over 7.
    EXPECT_NEAR(FrameStatistics::of({2, 4, 4, 4, 5, 5, 7, 9}).deviation, std::sqrt(32.0 / 7.0), 1e-12);
}

TEST(FrameStatistics, NearestRankPercentiles)
{
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i)
        hundred.push_back(i);
    EXPECT_EQ(FrameStatistics::percentile(hundred, 95.0), 95.0);
    EXPECT_EQ(FrameStatistics::percentile(hundred, 99.0), 99.0);
    EXPECT_EQ(FrameStatistics::percentile(hundred, 100.0), 100.0);
    EXPECT_EQ(FrameStatistics::percentile(hundred, 0.0), 1.0);
    EXPECT_EQ(FrameStatistics::percentile({3.0, 1.0, 2.0}, 95.0), 3.0);
    EXPECT_EQ(FrameStatistics::percentile({}, 50.0), 0.0);
}

} // namespace
