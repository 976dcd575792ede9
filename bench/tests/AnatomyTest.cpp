// The anatomy's tables and chart, from made-up measurements.

#include "AnatomyChart.h"
#include "AnatomyReport.h"
#include "FrameAnatomy.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace {

// Part i costs 1 + i ms, so every figure expected in the tests follows from the number of parts.
// Of the fragment counts only `passed` is set.
Anatomy anatomyOf(const std::string& workload, const std::vector<std::string>& parts, bool savings)
{
    Anatomy anatomy;
    anatomy.workload = workload;
    anatomy.savings = savings;
    anatomy.frames = 10;
    anatomy.countedFrames = 3;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Anatomy::Row row;
        row.part = parts[i];
        row.milliseconds = 1.0 + static_cast<double>(i);
        row.passed = 0.25;
        anatomy.parts.push_back(row);
    }
    // The sum leaves the rest out, so the whole is the parts plus 5 %: three parts cost 1 + 2 + 3
    // = 6 ms, the rest 0.30 and the whole 6.30.
    anatomy.wholeMilliseconds = anatomy.sumOfParts() * 1.05;
    anatomy.restMilliseconds = anatomy.sumOfParts() * 0.05;
    // Shares need the whole frame's time, which is known only after every part was added; hence a
    // second loop.
    for (Anatomy::Row& row : anatomy.parts)
        row.share = row.milliseconds / anatomy.wholeMilliseconds;
    // A negative limit marks one that was not measured, as in a frame without the savings.
    anatomy.limitMilliseconds = savings ? anatomy.wholeMilliseconds * 0.9 : -1.0;
    anatomy.passMilliseconds = anatomy.wholeMilliseconds * 1.1;
    return anatomy;
}

// However many parts there are and however long their names, every legend entry and bar stays inside the
// picture.
TEST(AnatomyChart, KeepsEveryLegendEntryAndBarInsideThePicture)
{
    // Seven reflections and the eleven parts below make 18 parts; the rest is the nineteenth
    // segment.
    std::vector<std::string> parts;
    for (int pool = 1; pool <= 7; ++pool)
        parts.push_back("pool " + std::to_string(pool) + " reflection of a rather long level name");
    for (const char* part : {"main clear", "pool surfaces", "floor", "walls", "props", "bounds", "hero", "monsters",
                             "fireballs", "overlay", "swap"})
        parts.emplace_back(part);
    const std::vector<Anatomy> anatomies{anatomyOf("CastleLevel1", parts, true), anatomyOf("castles", parts, false)};
    const std::string svg = AnatomyChart::svg(anatomies, "a machine", "some settings");

    const std::regex size(R"re(<svg [^>]*width="([0-9.]+)" height="([0-9.]+)")re");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(svg, match, size));
    const double width = std::stod(match[1]);
    const double height = std::stod(match[2]);
    // Only digits and dots match, so a bar or legend box with a negative x or y is not found and
    // the count after the loop comes out too low. That covers the left and top edges; the loop
    // checks the right and bottom ones.
    const std::regex rect(R"re(<rect x="([0-9.]+)" y="([0-9.]+)" width="([0-9.]+)" height="([0-9.]+)")re");
    int rects = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator(); ++it, ++rects) {
        EXPECT_LE(std::stod((*it)[1]) + std::stod((*it)[3]), width + 1e-6) << (*it)[0];
        EXPECT_LE(std::stod((*it)[2]) + std::stod((*it)[4]), height + 1e-6) << (*it)[0];
    }
    // Two bars of 18 parts and the rest give 38 segments, and the legend adds 19 boxes: 57.
    EXPECT_EQ(rects, 2 * 19 + 19) << "a segment per part and the rest in each bar, and a legend entry for each";
    // Legend texts: at most 7 pixels a character of 11-pixel sans-serif text.
    const std::regex legendText(R"re(<text x="([0-9.]+)" y="([0-9.]+)" class="tick">([^<]*)</text>)re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), legendText); it != std::sregex_iterator(); ++it)
        EXPECT_LE(std::stod((*it)[1]) + 7.0 * static_cast<double>((*it)[3].length()), width) << (*it)[0];
}

TEST(AnatomyReport, TableEndsWithTheSumTheWholeFrameTheLimitAndThePass)
{
    const Anatomy anatomy = anatomyOf("CastleLevel2", {"pool 1 reflection", "main clear", "floor"}, false);
    const ResultTable table = AnatomyReport::table(anatomy);
    // Three parts, then the rest, the sum, the whole frame, the limit and the pass.
    ASSERT_EQ(table.rows.size(), 8u);
    // 1.00 of 6.30 ms is 15.9 %; the dashes are the two fragment counts that anatomyOf leaves
    // unset.
    EXPECT_EQ(table.rows[0], (std::vector<std::string>{"pool 1 reflection", "1.00", "15.9 %", "-", "0.250", "-"}));
    EXPECT_EQ(table.rows[3][0], "the rest: every part left out");
    EXPECT_EQ(table.rows[3][1], "0.30");
    EXPECT_EQ(table.rows[4][0], "sum of the parts and the rest");
    EXPECT_EQ(table.rows[4][1], "6.30");
    EXPECT_EQ(table.rows[5][1], "6.30");
    // Main clear and floor pass 0.25 each; with the reflection it would be 0.750.
    EXPECT_EQ(table.rows[5][4], "0.500") << "the main view's fragments leave the reflection out";
    EXPECT_EQ(table.rows[6], (std::vector<std::string>{"limit: every visible pixel shaded once", "-", "-", "", "", ""}));
    EXPECT_EQ(AnatomyReport::heading(anatomy),
              "CastleLevel2, without the frame's savings: 10 frames, fragments counted in 3 of them");
}

// A frame made up for the clock: each part drawn adds its cost, and the frame's own work adds the rest.
struct MadeUpFrame {
    // The same part and index may occur several times in a frame, as scenery drawn in several goes
    // does; a group's row has to gather them all.
    struct Part {
        FramePart part;
        int index;
        double milliseconds;
    };
    // The costs add up to 6.75 ms, and 7.5 with the rest. All are sums of powers of two, so the
    // clock gathers no rounding error.
    std::vector<Part> parts{{FramePart::PoolReflection, 0, 1.5}, {FramePart::Scenery, 0, 1.0},
                            {FramePart::Scenery, 1, 0.75},       {FramePart::Scenery, 0, 1.0},
                            {FramePart::Scenery, 0, 1.0},        {FramePart::Scenery, 1, 0.75},
                            {FramePart::Hero, 0, 0.5},           {FramePart::Swap, 0, 0.25}};
    double rest = 0.75;
    double now = 0.0;

    void draw(const FrameProbe& probe)
    {
        // The rest is charged on every draw, even one whose probe refuses every part; that is how
        // it can be told from the parts. A probe without a filter draws them all.
        now += rest;
        for (const Part& p : parts)
            if (!probe.draws || probe.draws(p.part, p.index))
                now += p.milliseconds;
    }
};

// The anatomy's bookkeeping on a frame whose parts' costs are known: each row is its parts' cost, the rest
// is the frame's own work, and together they make the whole frame.
TEST(FrameAnatomy, RowsAddUpToTheWholeFrameOnAMadeUpClock)
{
    // The clock reads this frame by reference, so it is declared before the anatomy that uses it.
    MadeUpFrame frame;
    FrameAnatomy::Options options;
    options.savings = false; // no limit: it needs the window's depth
    FrameTimer::Seams timing;
    // Time moves only when the frame draws. With nothing to wait for and an empty usage, the test
    // needs neither a window nor a GL context.
    timing.clock = [&frame] { return frame.now; };
    timing.waitForDrawing = [] {};
    timing.usage = [] { return ProcessUsage{}; };
    options.timing = timing;
    FrameAnatomy anatomy(options);
    // Scenery is split by index: 0 is the floor and 1 the walls. Hero and swap name no index, and
    // their draws are still counted.
    const std::vector<FrameAnatomy::Group> groups{{"pool 1 reflection", FramePart::PoolReflection, {0}},
                                                  {"floor", FramePart::Scenery, {0}},
                                                  {"walls", FramePart::Scenery, {1}},
                                                  {"hero", FramePart::Hero, {}},
                                                  {"swap", FramePart::Swap, {}}};
    // Every frame costs the same, so repeating it changes the frame count but none of the times.
    for (int i = 0; i < 7; ++i)
        anatomy.time(groups, [&frame](const FrameProbe& probe) { frame.draw(probe); });

    // The pass times are handed in from outside the made-up clock; their middle value, 10, is
    // expected back.
    const Anatomy result = anatomy.result("made up", {9.0, 10.0, 11.0});
    ASSERT_EQ(result.parts.size(), 5u);
    // The floor is drawn three times at 1.0 and the walls twice at 0.75, which gives 3.0 and 1.5.
    const double expected[] = {1.5, 3.0, 1.5, 0.5, 0.25};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(result.parts[i].part, groups[i].name);
        EXPECT_DOUBLE_EQ(result.parts[i].milliseconds, expected[i]) << groups[i].name;
    }
    EXPECT_DOUBLE_EQ(result.restMilliseconds, 0.75);
    EXPECT_DOUBLE_EQ(result.wholeMilliseconds, 7.5);
    EXPECT_DOUBLE_EQ(result.sumOfParts() + result.restMilliseconds, result.wholeMilliseconds);
    // The floor's 3.0 ms of the whole 7.5, so the share is taken of the frame with its rest, not
    // of the parts' 6.75.
    EXPECT_DOUBLE_EQ(result.parts[1].share, 0.4);
    EXPECT_DOUBLE_EQ(result.passMilliseconds, 10.0);
    EXPECT_LT(result.limitMilliseconds, 0.0);
    EXPECT_EQ(result.frames, 7);
}

} // namespace
