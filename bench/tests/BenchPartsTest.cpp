/*
 * Checks the pieces that turn measured frames into figures and pictures, on made-up input and
 * without drawing a frame. runOf builds runs from lists of milliseconds, which feed both the
 * summary tests and the level behind the chart. The corridor found in a grid is what the camera
 * path walks after its orbit, and each of the two is tested by itself. The chart is not compared
 * with a stored picture: textBoxes estimates where each line of text lies, and the test asks that
 * these boxes stay inside the picture and that the legend's entries stay clear of each other.
 */
#include "BenchChart.h"
#include "CameraPath.h"
#include "ProgressBar.h"
#include "RunSummary.h"
#include "level/Level.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

// Each frame gets the same triangle count, with three times that number as the first figure of its
// DrawStats. The configuration keeps its defaults, so a test that depends on the path sets it
// afterwards. An empty list gives a run without frames.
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

// One call and its result. For no values at all the expected figure is 0.
struct PercentileCase {
    std::vector<double> values;
    double percent;
    double expected;
};

TEST(RunSummary, NearestRankPercentiles)
{
    // Filled from 100 down to 1, so that a percentile taken without sorting would give a wrong
    // value.
    const std::vector<double> hundred = [] {
        std::vector<double> v;
        for (int i = 100; i >= 1; --i)
            v.push_back(i);
        return v;
    }();
    // The nearest rank is percent / 100 x count, rounded up and at least 1. For {3, 1, 2} at 95
    // that is 2.85, so rank 3 and the value 3; at 0 percent it is the smallest value. The result
    // is one of the values given, never one in between, so an exact comparison is right.
    const PercentileCase cases[] = {
        {{}, 95.0, 0.0},        {{7.0}, 95.0, 7.0},   {hundred, 95.0, 95.0}, {hundred, 50.0, 50.0},
        {hundred, 100.0, 100.0}, {hundred, 0.0, 1.0}, {{3.0, 1.0, 2.0}, 95.0, 3.0},
    };
    for (const PercentileCase& c : cases)
        EXPECT_EQ(RunSummary::percentile(c.values, c.percent), c.expected)
            << c.values.size() << " values, " << c.percent;
    // With an even count the median is the mean of the middle two, (2 + 3) / 2 = 2.5. The 50th
    // percentile above does not do this: for 1 to 100 it is 50, not 50.5.
    EXPECT_EQ(RunSummary::median({4.0, 1.0, 3.0, 2.0}), 2.5);
    EXPECT_EQ(RunSummary::median({5.0, 1.0, 3.0}), 3.0);
}

TEST(RunSummary, RatesComeFromTheSummedTimeAndCompareWithImmediateMode)
{
    const MeasuredRun immediate = runOf({40.0, 40.0}, 1000); // 25 frames per second
    const MeasuredRun lists = runOf({10.0, 30.0, 10.0, 10.0}, 1000); // 4 frames in 60 ms
    // The rate is the number of frames over their summed time, 4 / 0.060 s = 66.7 per second. The
    // mean of the four single rates would be 83.3, which would give the three short frames too
    // much weight.
    const RunSummary s = RunSummary::of(lists, &immediate);
    EXPECT_DOUBLE_EQ(s.trianglesPerFrame, 1000.0);
    // Sorted, the times are 10, 10, 10, 30. The median is 10, and the 95th percentile has rank 3.8
    // rounded up to 4, which is the 30.
    EXPECT_DOUBLE_EQ(s.medianMilliseconds, 10.0);
    EXPECT_DOUBLE_EQ(s.p95Milliseconds, 30.0);
    EXPECT_NEAR(s.framesPerSecond, 4.0 / 0.06, 1e-9);
    EXPECT_NEAR(s.megaTrianglesPerSecond, 1000.0 * (4.0 / 0.06) / 1e6, 1e-12);
    EXPECT_NEAR(s.relativeSpeed, (4.0 / 0.06) / 25.0, 1e-9);
    // Without an immediate run to compare with, or without any frames, the figure is 0 and not the
    // result of a division by zero.
    EXPECT_EQ(RunSummary::of(lists, nullptr).relativeSpeed, 0.0);
    EXPECT_EQ(RunSummary::of(MeasuredRun{}, &immediate).framesPerSecond, 0.0);
}

// "Of best" is the share of the fastest path that draws the figures; mode 5 draws none, so it neither sets
// the best nor gets a share. CPU time and faults are means per frame.
TEST(RunSummary, OfBestComparesWithTheFastestPathThatDrawsTheFigures)
{
    MeasuredRun immediate = runOf({40.0, 40.0}, 1000);                  // 25 fps
    MeasuredRun indexed = runOf({20.0, 20.0}, 1000);                    // 50 fps
    // The fastest of the three by far, so it would set the best rate if the path were not looked
    // at.
    MeasuredRun floor = runOf({5.0, 5.0}, 10);                          // 200 fps
    // bestRateOf and of tell the paths apart by the configuration, so the modes have to be set
    // before either is called.
    indexed.configuration.mode = DrawPath::Indexed;
    floor.configuration.mode = DrawPath::GLCommands;
    // The mean is (30 + 50) / 2 = 40 ms. Only one frame is given faults, so 4000 over two frames
    // gives the 2000 expected below.
    immediate.frames[0].cpuMilliseconds = 30.0;
    immediate.frames[1].cpuMilliseconds = 50.0;
    immediate.frames[0].minorFaults = 4000;
    const double best = RunSummary::bestRateOf({&immediate, &indexed, &floor});
    EXPECT_NEAR(best, 50.0, 1e-9);
    const RunSummary slow = RunSummary::of(immediate, &immediate, best);
    // 25 frames per second against the best of 50. The indexed run is the best itself and gets 1.
    EXPECT_NEAR(slow.ofBest, 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(slow.cpuMilliseconds, 40.0);
    EXPECT_DOUBLE_EQ(slow.faultsPerFrame, 2000.0);
    EXPECT_NEAR(RunSummary::of(indexed, &immediate, best).ofBest, 1.0, 1e-9);
    EXPECT_EQ(RunSummary::of(floor, &immediate, best).ofBest, 0.0);
    // Without a best rate passed in there is no share, and the field stays 0 even for a path that
    // draws the figures.
    EXPECT_EQ(RunSummary::of(indexed, &immediate).ofBest, 0.0);
}

// A grid from map lines (top line = highest row), '#' blocked.
struct TestGrid {
    // The first line sets the number of columns, so the lines must all be of that length. The
    // cells are stored from the top line down, while the tests below expect rows counted from the
    // bottom: the second of four lines is row 2.
    explicit TestGrid(const std::vector<std::string>& lines)
    {
        rows = static_cast<int>(lines.size());
        cols = static_cast<int>(lines.front().size());
        for (const std::string& line : lines)
            for (char c : line)
                cells.push_back(c == '#' ? 1 : 0);
    }
    // The view is given a bare pointer into cells, so each test keeps its grid in a local variable
    // for as long as the view is used.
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
    // Columns 1 to 5 of row 2 are free, and both ends count: 5 - 1 + 1 = 5. The free run in column
    // 1 has only 3 cells.
    EXPECT_EQ(z.cells(), 5);
    EXPECT_EQ(z.from, (GridCell{2, 1}));
    EXPECT_EQ(z.to, (GridCell{2, 5}));

    const TestGrid alongX({"#.##",
                           "#.#.",
                           "#..#",
                           "#.##"});
    const Corridor x = Corridor::longest(alongX.view());
    // Column 1 is open over all four rows, against at most 2 cells along a row. The run goes from
    // the lower row to the higher one.
    EXPECT_EQ(x.from, (GridCell{0, 1}));
    EXPECT_EQ(x.to, (GridCell{3, 1}));

    // Both rows and both columns are runs of two cells here, so only the rule for ties decides
    // which one is returned.
    const TestGrid tie({"..",
                        ".."});
    const Corridor first = Corridor::longest(tie.view());
    EXPECT_EQ(first.from, (GridCell{0, 0})); // runs along x win ties
    EXPECT_EQ(first.to, (GridCell{1, 0}));

    const TestGrid walls({"##", "##"});
    // A grid without a free cell still gives a corridor of one cell, not an empty one.
    EXPECT_EQ(Corridor::longest(walls.view()).cells(), 1);
}

TEST(CameraPath, OrbitsOnTheStartCellThenWalksTheCorridorWithTheCameraBehindTheHero)
{
    // The start lies away from the corridor, so a pose of the orbit cannot be mistaken for one of
    // the walk.
    const Vec3 start(300.0f, 0.0f, 200.0f);
    const Corridor corridor{GridCell{1, 5}, GridCell{1, 1}}; // walking towards -z
    const CameraPath path(start, corridor, 10);
    // Half of the ten frames orbit and half walk. The frame numbers used below rest on this split,
    // so the test stops if it is different.
    ASSERT_EQ(path.orbitFrames(), 5);

    for (int f = 0; f < 5; ++f) {
        const PathPose pose = path.at(f);
        EXPECT_EQ(pose.hero.x, start.x);
        EXPECT_EQ(pose.hero.z, start.z);
        // Five frames share the full turn, 72 degrees each, starting at 270: 270, 342, 54, 126,
        // 198. Angles are expected above 0 and up to 360, so a remainder of 0 is written as 360.
        const float angle = std::fmod(270.0f + 72.0f * static_cast<float>(f), 360.0f);
        EXPECT_NEAR(pose.cameraAngle, angle == 0.0f ? 360.0f : angle, 1e-3);
    }
    const PathPose first = path.at(5);
    const PathPose last = path.at(9);
    // A cell is 100 units wide, the row giving x and the column z, so cell (1, 5) is x 100, z 500.
    // Five frames take four equal steps to z 100: 500, 400, 300, 200, 100, which puts frame 7 at
    // 300.
    EXPECT_EQ(first.hero.x, 100.0f);
    EXPECT_EQ(first.hero.z, 500.0f);
    EXPECT_EQ(last.hero.x, 100.0f);
    EXPECT_EQ(last.hero.z, 100.0f);
    EXPECT_NEAR(path.at(7).hero.z, 300.0f, 1e-3);

    // The hero faces (cos h, 0, -sin h) = (0, 0, -1); the eye sits at 250 (sin a, 0, cos a) behind him.
    const double rad = 3.141592653589793 / 180.0;
    // Compared by sine and cosine, so that angles a full turn apart count as the same.
    EXPECT_NEAR(std::cos(first.heroHeading * rad), 0.0, 1e-6);
    EXPECT_NEAR(-std::sin(first.heroHeading * rad), -1.0, 1e-6);
    EXPECT_NEAR(std::sin(first.cameraAngle * rad), 0.0, 1e-6);
    EXPECT_NEAR(std::cos(first.cameraAngle * rad), 1.0, 1e-6);
    EXPECT_EQ(path.at(10).hero.x, path.at(0).hero.x); // wraps
}

TEST(ProgressBar, DrawsTheShareDoneAndClampsOutOfRangeCounts)
{
    EXPECT_EQ(ProgressBar::render(3, 10, 10, "mode 2"), "[###.......]  30%  mode 2");
    // A total of 0 is shown as nothing done, without dividing by it.
    EXPECT_EQ(ProgressBar::render(0, 0, 4, ""), "[....]   0%  ");
    // 12 of 10 is clamped to a full bar, so the bar keeps its width and the percentage stops at
    // 100.
    EXPECT_EQ(ProgressBar::render(12, 10, 4, "x"), "[####] 100%  x");
}

// A chart of every path on a level with a long name, where the scaling curves of six paths end at the same
// height: the frames and medians are made up, the layout is what is looked at.
LevelResults crowdedLevel(const BenchOptions& options)
{
    LevelResults level;
    level.name = "a-castle-level-with-a-name-long-enough-to-run-past-the-right-edge-of-the-chart-title";
    level.loaded = true;
    level.levelMonsters = 5;
    // Each path gets one walk per culling, 10 ms with it and 14 ms without, and then one run per
    // scaling count other than 0.
    for (DrawPath mode : options.modes) {
        for (bool culling : options.culling) {
            MeasuredRun run = runOf(std::vector<double>(static_cast<std::size_t>(options.frames), culling ? 10.0 : 14.0), 1000);
            run.configuration = Configuration{Configuration::Run::Modes, mode, culling, 0};
            level.runs.push_back(run);
        }
        for (int extra : options.scaling) {
            if (extra == 0)
                continue;
            // Immediate mode slows down with the count, 2000 ms at 50 extra monsters, while the
            // other six stay at 20 ms. Their labels would lie on top of each other if the chart
            // did not spread them.
            const double ms = mode == DrawPath::Immediate ? 40.0 * extra : 20.0;
            MeasuredRun run = runOf(std::vector<double>(static_cast<std::size_t>(options.frames), ms), 1000);
            run.configuration = Configuration{Configuration::Run::Scaling, mode, false, extra};
            level.runs.push_back(run);
        }
    }
    return level;
}

// Reads a number from an attribute of a tag. The \b keeps a short name such as x from matching at
// the end of a longer word. An attribute that is absent gives the fallback.
double attribute(const std::string& tag, const std::string& name, double otherwise = 0.0)
{
    const std::regex pattern("\\b" + name + "=\"(-?[0-9.]+)\"");
    std::smatch match;
    return std::regex_search(tag, match, pattern) ? std::stod(match[1]) : otherwise;
}

// Characters of text as a person reads them: an entity or a UTF-8 sequence is one.
std::size_t shownCharacters(const std::string& text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Moves on to the closing semicolon, so "a&amp;b" counts as 3. Bytes of the form 10xxxxxx
        // continue a UTF-8 character and are passed over, so a three-byte ellipsis counts as 1.
        if (text[i] == '&')
            i = text.find(';', i);
        else if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        count += 1;
    }
    return count;
}

// A box in SVG coordinates, where y grows downwards and top is the smaller number. The baseline is
// kept apart to tell whether two labels stand in the same row.
struct TextBox {
    double left;
    double right;
    double top;
    double baseline;
    double bottom;
    std::string text;
};

// Where each line of text of the SVG lies, for an average sans-serif glyph of 0.6 em: one box per <text>,
// or per <tspan> where it has them.
std::vector<TextBox> textBoxes(const std::string& svg)
{
    // The font size for each class of text, which has to agree with the sizes the chart uses or
    // the boxes come out wrong.
    const std::map<std::string, double> sizes{{"title", 18}, {"panel", 14}, {"note", 11}, {"tick", 11}, {"value", 10}};
    std::vector<TextBox> boxes;
    for (std::size_t at = svg.find("<text "); at != std::string::npos; at = svg.find("<text ", at + 1)) {
        const std::size_t tagEnd = svg.find('>', at);
        const std::string tag = svg.substr(at, tagEnd - at);
        const std::string content = svg.substr(tagEnd + 1, svg.find("</text>", tagEnd) - tagEnd - 1);
        std::smatch cls;
        std::regex_search(tag, cls, std::regex("class=\"(\\w+)\""));
        // A text without a class, or with one that the table above lacks, throws here, so a new
        // kind of label cannot slip through unmeasured.
        const double size = sizes.at(cls[1]);
        const bool middle = tag.find("text-anchor=\"middle\"") != std::string::npos;
        const bool end = tag.find("text-anchor=\"end\"") != std::string::npos;
        const bool upright = tag.find("rotate(-90") != std::string::npos; // read from the bottom up
        // The width is an estimate: ten characters at size 10 are 60 units. start is how far the
        // text reaches back from its anchor, which is half the width when centred, all of it when
        // anchored at the end and otherwise nothing.
        auto add = [&](double x, double y, const std::string& text) {
            const double width = 0.6 * size * static_cast<double>(shownCharacters(text));
            const double start = middle ? width / 2 : end ? width : 0.0;
            // Turned by -90 degrees, the text runs upwards from its anchor. The width then counts
            // along y, and the height of the letters lies to the left of x.
            if (upright)
                boxes.push_back(TextBox{x - size, x + 0.25 * size, y - width + start, y, y + start, text});
            else
                boxes.push_back(TextBox{x - start, x - start + width, y - size, y, y + 0.25 * size, text});
        };
        if (content.find("<tspan") == std::string::npos) {
            add(attribute(tag, "x"), attribute(tag, "y"), content);
            continue;
        }
        // Each tspan brings its own position, while the size and the anchor come from the text
        // element around it.
        static const std::regex tspan(R"re(<tspan x="([0-9.]+)" y="([0-9.]+)">([^<]*)</tspan>)re");
        for (std::sregex_iterator i(content.begin(), content.end(), tspan), stop; i != stop; ++i)
            add(std::stod((*i)[1]), std::stod((*i)[2]), (*i)[3]);
    }
    return boxes;
}

TEST(BenchChart, SevenPathsWithLongNamesKeepTheLegendAndEveryLabelInsideThePicture)
{
    BenchOptions options;
    options.frames = 30;
    MachineInfo machine;
    machine.cpu = "A processor whose name the kernel reports at great length, with its family and stepping";
    machine.cores = 2;
    machine.memory = "23.5 GiB";
    machine.glRenderer = "llvmpipe (LLVM 15.0.6, 256 bits)";
    machine.glVersion = "4.5 (Compatibility Profile) Mesa 22.3.6";
    ASSERT_EQ(options.modes.size(), 7u);
    const std::string svg = BenchChart::svg(crowdedLevel(options), options, machine);
    // The search starts at the svg tag, so the first width and height found are those of the whole
    // picture.
    const double width = attribute(svg.substr(svg.find("<svg")), "width");
    const double height = attribute(svg.substr(svg.find("<svg")), "height");
    ASSERT_GT(width, 0.0);

    // The legend: a box and a label per path, each entry inside the width and clear of the one before it.
    const std::size_t legendAt = svg.find("<g class=\"legend\">");
    ASSERT_NE(legendAt, std::string::npos);
    // Cut at the first closing tag, which works as long as the legend has no group nested inside
    // it.
    const std::string legend = svg.substr(legendAt, svg.find("</g>", legendAt) - legendAt);
    const std::vector<TextBox> labels = textBoxes(legend);
    static const std::regex rect(R"re(<rect x="([0-9.]+)" y="([0-9.]+)" width="([0-9.]+)")re");
    std::vector<std::array<double, 3>> legendBoxes;
    for (std::sregex_iterator i(legend.begin(), legend.end(), rect), stop; i != stop; ++i)
        legendBoxes.push_back({std::stod((*i)[1]), std::stod((*i)[2]), std::stod((*i)[3])});
    // Both sizes are asserted because the loop below indexes the boxes, the labels and the modes
    // with one counter.
    ASSERT_EQ(legendBoxes.size(), 7u);
    ASSERT_EQ(labels.size(), 7u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i].text, Configuration::modeLabel(options.modes[i]));
        EXPECT_GE(legendBoxes[i][0], 0.0) << labels[i].text;
        EXPECT_LE(legendBoxes[i][0] + legendBoxes[i][2], width) << labels[i].text;
        EXPECT_LE(labels[i].right, width) << labels[i].text;
        // Only entries on the same baseline are compared. Where the legend breaks into a new row,
        // an entry starts further left than the one before it ends.
        if (i > 0 && labels[i].baseline == labels[i - 1].baseline) {
            EXPECT_GT(legendBoxes[i][0], labels[i - 1].right) << labels[i].text << " runs into " << labels[i - 1].text;
        }
    }
    std::smatch panel;
    ASSERT_TRUE(std::regex_search(svg, panel, std::regex(R"re(<text x="[0-9.]+" y="([0-9.]+)" class="panel")re")));
    const double panelsTop = std::stod(panel[1]);
    // The last label stands in the lowest row of the legend, so clearing it clears the rows above
    // it as well.
    EXPECT_GT(panelsTop, labels.back().baseline + 12) << "the first panel starts below the legend";

    // Every line of text of the chart, titles, notes, ticks and the names at the curves' ends.
    const std::vector<TextBox> all = textBoxes(svg);
    // Makes sure that the texts were found at all, as the loop below would pass on an empty list.
    EXPECT_GT(all.size(), 60u);
    for (const TextBox& box : all) {
        EXPECT_GE(box.left, 0.0) << box.text;
        EXPECT_LE(box.right, width) << box.text;
        EXPECT_GE(box.top, 0.0) << box.text;
        EXPECT_LE(box.bottom, height) << box.text;
    }
    // The title was too long: it is cut short, and says so.
    EXPECT_EQ(all.front().text.rfind("Dunmor render modes: a-castle-level", 0), 0u) << all.front().text;
    // The ellipsis takes three bytes in UTF-8, so the last three bytes of the title are compared.
    EXPECT_EQ(all.front().text.substr(all.front().text.size() - 3), "\u2026") << all.front().text;
}

} // namespace
