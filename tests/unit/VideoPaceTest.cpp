// How a replay's passes fill the video frames of a fixed rate, by their recorded clocks.
#include "VideoPace.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct PaceCase {
    const char* name;
    std::vector<double> clocks;
    double rate;
    std::vector<std::size_t> framesOfPass; // of passes 1, 2, ...
    std::size_t frames;
};

void PrintTo(const PaceCase& c, std::ostream* out)
{
    *out << c.name;
}

// Clocks from `start` in steps of `step`, summed the way a recorder adds its fixed step to the clock.
std::vector<double> stepped(double start, double step, int passes)
{
    std::vector<double> clocks;
    for (int pass = 0; pass < passes; ++pass)
        clocks.push_back(start + step * pass);
    return clocks;
}

class Pace : public testing::TestWithParam<PaceCase> {};

TEST_P(Pace, GivesEachPassTheVideoFramesUntilTheNextOneBegins)
{
    const PaceCase& c = GetParam();
    const VideoPace pace(c.clocks, c.rate);
    std::vector<std::size_t> frames;
    std::size_t first = 0;
    for (std::size_t pass = 1; pass <= c.clocks.size(); ++pass) {
        frames.push_back(pace.framesOf(pass));
        EXPECT_EQ(pace.firstFrame(pass), first) << "pass " << pass;
        first += pace.framesOf(pass);
    }
    EXPECT_EQ(frames, c.framesOfPass);
    EXPECT_EQ(pace.frames(), c.frames);
    EXPECT_EQ(pace.framesOf(c.clocks.size() + 1), 0u) << "no pass after the last";
    EXPECT_DOUBLE_EQ(pace.seconds(), static_cast<double>(c.frames) / c.rate);
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, Pace,
    testing::Values(
        // The scripted player's recordings: one pass every 1/30 s from a clock far from 0, where the sums round.
        PaceCase{"OnePassPerFrame", stepped(1234.5, 1.0 / 30, 6), 30, {1, 1, 1, 1, 1, 1}, 6},
        PaceCase{"TwoPassesPerFrame", stepped(7.0, 1.0 / 60, 6), 30, {1, 0, 1, 0, 1, 1}, 4},
        PaceCase{"TwoFramesPerPass", stepped(7.0, 1.0 / 15, 4), 30, {2, 2, 2, 1}, 7},
        // A pause of a second (a message box the player read) is held on the frame before it.
        PaceCase{"APauseHoldsTheFrame", {3.0, 3.0 + 1.0 / 30, 4.0 + 1.0 / 30, 4.0 + 2.0 / 30}, 30, {1, 30, 1, 1}, 33},
        // Passes off the frame grid: each frame shows the last pass begun by then.
        PaceCase{"IrregularPasses", {0.0, 0.05, 0.07, 0.2}, 10, {1, 0, 1, 1}, 3},
        PaceCase{"OnePass", {42.0}, 30, {1}, 1},
        PaceCase{"AClockThatWentBack", {1.0, 1.1, 1.05, 1.2}, 10, {1, 0, 1, 1}, 3},
        PaceCase{"NoPasses", {}, 30, {}, 0}),
    [](const testing::TestParamInfo<PaceCase>& info) { return std::string(info.param.name); });

} // namespace
