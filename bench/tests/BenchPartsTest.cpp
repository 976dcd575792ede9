#include "BenchChart.h"
#include "CameraPath.h"
#include "ProgressBar.h"
#include "RunSummary.h"
#include "level/Level.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

MeasuredRun runOf(const std::vector<double>& milliseconds, int triangles)
{
    MeasuredRun run;
    for (double ms : milliseconds) {
        FrameTiming frame;
        frame.milliseconds = ms;
        frame.stats = DrawStats{3 * triangles, triangles};
        run.frames.push_back(frame);
    }
    return run;
}

struct PercentileCase {
    std::vector<double> values;
    double percent;
    double expected;
};

TEST(RunSummary, NearestRankPercentiles)
{
    const std::vector<double> hundred = [] {
        std::vector<double> v;
        for (int i = 100; i >= 1; --i)
            v.push_back(i);
        return v;
    }();
    const PercentileCase cases[] = {
        {{}, 95.0, 0.0},        {{7.0}, 95.0, 7.0},   {hundred, 95.0, 95.0}, {hundred, 50.0, 50.0},
        {hundred, 100.0, 100.0}, {hundred, 0.0, 1.0}, {{3.0, 1.0, 2.0}, 95.0, 3.0},
    };
    for (const PercentileCase& c : cases)
        EXPECT_EQ(RunSummary::percentile(c.values, c.percent), c.expected)
            << c.values.size() << " values, " << c.percent;
    EXPECT_EQ(RunSummary::median({4.0, 1.0, 3.0, 2.0}), 2.5);
    EXPECT_EQ(RunSummary::median({5.0, 1.0, 3.0}), 3.0);
}

TEST(RunSummary, RatesComeFromTheSummedTimeAndCompareWithImmediateMode)
{
    const MeasuredRun immediate = runOf({40.0, 40.0}, 1000); // 25 frames per second
    const MeasuredRun lists = runOf({10.0, 30.0, 10.0, 10.0}, 1000); // 4 frames in 60 ms
    const RunSummary s = RunSummary::of(lists, &immediate);
    EXPECT_DOUBLE_EQ(s.trianglesPerFrame, 1000.0);
    EXPECT_DOUBLE_EQ(s.medianMilliseconds, 10.0);
    EXPECT_DOUBLE_EQ(s.p95Milliseconds, 30.0);
    EXPECT_NEAR(s.framesPerSecond, 4.0 / 0.06, 1e-9);
    EXPECT_NEAR(s.megaTrianglesPerSecond, 1000.0 * (4.0 / 0.06) / 1e6, 1e-12);
    EXPECT_NEAR(s.relativeSpeed, (4.0 / 0.06) / 25.0, 1e-9);
    EXPECT_EQ(RunSummary::of(lists, nullptr).relativeSpeed, 0.0);
    EXPECT_EQ(RunSummary::of(MeasuredRun{}, &immediate).framesPerSecond, 0.0);
}

// "Of best" is the share of the fastest path that draws the figures; mode 5 draws none, so it neither sets
// the best nor gets a share. CPU time and faults are means per frame.
TEST(RunSummary, OfBestComparesWithTheFastestPathThatDrawsTheFigures)
{
    MeasuredRun immediate = runOf({40.0, 40.0}, 1000);                  // 25 fps
    MeasuredRun indexed = runOf({20.0, 20.0}, 1000);                    // 50 fps
    MeasuredRun floor = runOf({5.0, 5.0}, 10);                          // 200 fps
    indexed.configuration.mode = DrawPath::Indexed;
    floor.configuration.mode = DrawPath::GLCommands;
    immediate.frames[0].cpuMilliseconds = 30.0;
    immediate.frames[1].cpuMilliseconds = 50.0;
    immediate.frames[0].minorFaults = 4000;
    const double best = RunSummary::bestRateOf({&immediate, &indexed, &floor});
    EXPECT_NEAR(best, 50.0, 1e-9);
    const RunSummary slow = RunSummary::of(immediate, &immediate, best);
    EXPECT_NEAR(slow.ofBest, 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(slow.cpuMilliseconds, 40.0);
    EXPECT_DOUBLE_EQ(slow.faultsPerFrame, 2000.0);
    EXPECT_NEAR(RunSummary::of(indexed, &immediate, best).ofBest, 1.0, 1e-9);
    EXPECT_EQ(RunSummary::of(floor, &immediate, best).ofBest, 0.0);
    EXPECT_EQ(RunSummary::of(indexed, &immediate).ofBest, 0.0);
}

// A grid from map lines (top line = highest row), '#' blocked.
struct TestGrid {
    explicit TestGrid(const std::vector<std::string>& lines)
    {
        rows = static_cast<int>(lines.size());
        cols = static_cast<int>(lines.front().size());
        for (const std::string& line : lines)
            for (char c : line)
                cells.push_back(c == '#' ? 1 : 0);
    }
    GridView view() const { return GridView(cells.data(), rows, cols); }

    std::vector<std::uint8_t> cells;
    int rows = 0;
    int cols = 0;
};

TEST(Corridor, LongestFreeRunAlongEitherAxis)
{
    // Row 0 is the bottom line. Along z (a line) the longest run is 4 cells in row 2; along x (a column)
    // column 1 runs through all 4 rows.
    const TestGrid alongZ({"######",
                           "#.....",
                           "#.#..#",
                           "#.####"});
    const Corridor z = Corridor::longest(alongZ.view());
    EXPECT_EQ(z.cells(), 5);
    EXPECT_EQ(z.from, (GridCell{2, 1}));
    EXPECT_EQ(z.to, (GridCell{2, 5}));

    const TestGrid alongX({"#.##",
                           "#.#.",
                           "#..#",
                           "#.##"});
    const Corridor x = Corridor::longest(alongX.view());
    EXPECT_EQ(x.from, (GridCell{0, 1}));
    EXPECT_EQ(x.to, (GridCell{3, 1}));

    const TestGrid tie({"..",
                        ".."});
    const Corridor first = Corridor::longest(tie.view());
    EXPECT_EQ(first.from, (GridCell{0, 0})); // runs along x win ties
    EXPECT_EQ(first.to, (GridCell{1, 0}));

    const TestGrid walls({"##", "##"});
    EXPECT_EQ(Corridor::longest(walls.view()).cells(), 1);
}

TEST(CameraPath, OrbitsOnTheStartCellThenWalksTheCorridorWithTheCameraBehindTheHero)
{
    const Vec3 start(300.0f, 0.0f, 200.0f);
    const Corridor corridor{GridCell{1, 5}, GridCell{1, 1}}; // walking towards -z
    const CameraPath path(start, corridor, 10);
    ASSERT_EQ(path.orbitFrames(), 5);

    for (int f = 0; f < 5; ++f) {
        const PathPose pose = path.at(f);
        EXPECT_EQ(pose.hero.x, start.x);
        EXPECT_EQ(pose.hero.z, start.z);
        const float angle = std::fmod(270.0f + 72.0f * static_cast<float>(f), 360.0f);
        EXPECT_NEAR(pose.cameraAngle, angle == 0.0f ? 360.0f : angle, 1e-3);
    }
    const PathPose first = path.at(5);
    const PathPose last = path.at(9);
    EXPECT_EQ(first.hero.x, 100.0f);
    EXPECT_EQ(first.hero.z, 500.0f);
    EXPECT_EQ(last.hero.x, 100.0f);
    EXPECT_EQ(last.hero.z, 100.0f);
    EXPECT_NEAR(path.at(7).hero.z, 300.0f, 1e-3);

    // The hero faces (cos h, 0, -sin h) = (0, 0, -1); the eye sits at 250 (sin a, 0, cos a) behind him.
    const double rad = 3.141592653589793 / 180.0;
    EXPECT_NEAR(std::cos(first.heroHeading * rad), 0.0, 1e-6);
    EXPECT_NEAR(-std::sin(first.heroHeading * rad), -1.0, 1e-6);
    EXPECT_NEAR(std::sin(first.cameraAngle * rad), 0.0, 1e-6);
    EXPECT_NEAR(std::cos(first.cameraAngle * rad), 1.0, 1e-6);
    EXPECT_EQ(path.at(10).hero.x, path.at(0).hero.x); // wraps
}

TEST(ProgressBar, DrawsTheShareDoneAndClampsOutOfRangeCounts)
{
    EXPECT_EQ(ProgressBar::render(3, 10, 10, "mode 2"), "[###.......]  30%  mode 2");
    EXPECT_EQ(ProgressBar::render(0, 0, 4, ""), "[....]   0%  ");
    EXPECT_EQ(ProgressBar::render(12, 10, 4, "x"), "[####] 100%  x");
}

TEST(BenchChart, AxisTopsAndEscapes)
{
    // value, step, top
    const double axes[][3] = {{0.0, 0.2, 1.0},   {-3.0, 0.2, 1.0},  {4.2, 1.0, 5.0},    {9.0, 2.0, 10.0},
                              {12.0, 5.0, 15.0}, {37.0, 10.0, 40.0}, {50.0, 10.0, 50.0}, {0.31, 0.1, 0.4},
                              {101.0, 50.0, 150.0}};
    for (const auto& axis : axes) {
        EXPECT_NEAR(BenchChart::niceStep(axis[0]), axis[1], 1e-9) << axis[0];
        EXPECT_NEAR(BenchChart::niceCeiling(axis[0]), axis[2], 1e-9) << axis[0];
    }
    EXPECT_EQ(BenchChart::escape("a<b & \"c\">"), "a&lt;b &amp; &quot;c&quot;&gt;");
}

} // namespace
