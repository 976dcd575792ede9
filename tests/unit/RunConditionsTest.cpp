// The conditions under which a run's figures say less than they seem to, forced with made-up frame times
// and renderer strings: frames held to a display's refresh, and a renderer that is the processor.

#include "results/RefreshCap.h"
#include "results/RendererFacts.h"
#include "results/ResultSummary.h"
#include "support/MadeUpResults.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// `count` frames around `ms`, each off by up to `jitter` ms either way, seeded.
std::vector<double> around(double ms, double jitter, int count, unsigned seed = 1)
{
    // A fixed seed repeats the same times on each run with the same library. The standard fixes
    // the engine's numbers but not the distribution's, so exact times may differ between
    // libraries, while the jitter bounds hold.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> off(-jitter, jitter);
    std::vector<double> times;
    for (int i = 0; i < count; ++i)
        times.push_back(ms + off(random));
    return times;
}

// Puts the times of b after those of a. The first list is taken by value, so a temporary can be
// extended and returned without touching a caller's list.
std::vector<double> joined(std::vector<double> a, const std::vector<double>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct CapCase {
    // Printed when a case fails, as the loop has no other way to tell which one it was.
    std::string name;
    std::vector<double> milliseconds;
    bool capped;
    // The refresh rate expected, or 0 when the frames are not held to one.
    double hz;
};

TEST(RefreshCap, FindsFramesHeldToADisplaysRefresh)
{
    // At 60 Hz an interval lasts 1000 / 60 = 16.67 ms. At 59.94 Hz it lasts 16.68 ms, a difference
    // well within the jitter of 0.1 ms, so that case expects 60. Frames may also take whole
    // multiples: 100 at 33.3 ms with 15 at 16.67 ms still count as capped. With 24 of 120 frames,
    // a fifth, at about 8 ms they no longer do, nor when all frames take five intervals, about 83
    // ms.
    const CapCase cases[] = {
        {"every frame one 60 Hz interval", around(1000.0 / 60.0, 0.1, 120), true, 60.0},
        {"one and two intervals of 60 Hz", joined(around(1000.0 / 60.0, 0.1, 60), around(2000.0 / 60.0, 0.2, 60)),
         true, 60.0},
        {"a 59.94 Hz display", around(1000.0 / 59.94, 0.1, 120), true, 60.0},
        {"a 144 Hz display", around(1000.0 / 144.0, 0.05, 120), true, 144.0},
        {"a 120 Hz display is not taken for 60 Hz", around(1000.0 / 120.0, 0.05, 120), true, 120.0},
        {"frames spread from 5 to 15 ms", around(10.0, 5.0, 120), false, 0.0},
        {"frames spread around 16 ms", around(16.0, 3.0, 120), false, 0.0},
        {"too few frames to tell", around(1000.0 / 60.0, 0.1, RefreshCap::MinFrames - 1), false, 0.0},
        {"a fifth of the frames get past the refresh",
         joined(around(1000.0 / 60.0, 0.1, 96), around(8.0, 1.0, 24)), false, 0.0},
        {"frames of five intervals and more", around(5000.0 / 60.0, 0.1, 120), false, 0.0},
        // 16.7 ms is three intervals of 180 Hz, but no frame sits on one of them.
        {"no frame on the interval itself", joined(around(1000.0 / 60.0, 0.05, 100), around(8.0, 0.5, 20)), false,
         0.0},
        {"mostly two intervals, some one", joined(around(2000.0 / 60.0, 0.2, 100), around(1000.0 / 60.0, 0.1, 15)),
         true, 60.0},
    };
    for (const CapCase& c : cases) {
        const RefreshCap cap = RefreshCap::find(c.milliseconds);
        EXPECT_EQ(cap.capped, c.capped) << c.name;
        // Compared exactly: the rate must be the nominal one and not a value computed from the
        // jittered times.
        EXPECT_EQ(cap.refreshHz, c.hz) << c.name;
    }
}

TEST(RendererFacts, KnowsTheSoftwareRasterizersByTheirRendererStrings)
{
    // The names must be found inside a wrapper such as "zink (...)" and whatever their case.
    // "LLVM" alone must not count, since the AMD card's string also names an LLVM version. An
    // empty string is not taken for a software rasterizer.
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
        {"virgl (LLVMPIPE (LLVM 15.0.6, 256 bits))", true},
        {"GDI Generic", true},
        {"D3D12 (Microsoft Basic Render Driver)", true},
        {"Software Rasterizer", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"zink (AMD RADV NAVI23)", false},
        {"", false},
    };
    for (const auto& [renderer, software] : cases) {
        EXPECT_EQ(RendererFacts::namesSoftwareRasterizer(renderer), software) << renderer;
        // The facts built from all three strings must agree with the direct test of the renderer
        // string.
        EXPECT_EQ(RendererFacts::of("vendor", renderer, "1.1").softwareRasterizer, software) << renderer;
    }
}

TEST(ResultSummary, SaysWhenTheFiguresSayNothingOfAGraphicsCard)
{
    ResultFile software = madeUpFile("llvmpipe (LLVM 15.0.6, 256 bits)");
    software.entries.push_back(madeUpEntry("CastleLevel1", "walk", "1", true, 5.0));
    const ResultSummary summary(software);
    ASSERT_EQ(summary.conditions().size(), 1u);
    EXPECT_EQ(summary.conditions()[0], "The renderer, llvmpipe (LLVM 15.0.6, 256 bits), is a software rasterizer: "
                                       "these figures say nothing of a graphics card.");
    // The brief form begins with its own separator so that it can be appended to other text, and
    // is empty when there is nothing to say.
    EXPECT_EQ(summary.conditionsInBrief(), "; software rasterizer: says nothing of a graphics card");

    ResultFile card = madeUpFile("AMD Radeon RX 6600 (navi23, LLVM 15.0.6)");
    // The same entries under another renderer, so the renderer string alone makes the condition go
    // away.
    card.entries = software.entries;
    EXPECT_TRUE(ResultSummary(card).conditions().empty());
    EXPECT_EQ(ResultSummary(card).conditionsInBrief(), "");
}

TEST(ResultSummary, SaysWhenFramesPileUpAtTheRefreshAndTheFileRecordsIt)
{
    ResultFile file = madeUpFile("AMD Radeon RX 6600");
    // The first path's frames stay within 0.1 ms of the 60 Hz interval; the second's spread from 5
    // to 13 ms, too wide to be held to a refresh.
    for (const auto& [path, times] : {std::pair{"4", around(1000.0 / 60.0, 0.1, 200)}, std::pair{"1", around(9.0, 4.0, 200)}}) {
        file.entries.push_back(madeUpEntry("castles", "timedemo", path, true, times));
        file.entries.back().findDisplayCap(times);
    }
    // Brings the findings of the single entries into the file's context, so it has to come after
    // the loop that makes them. One capped entry is enough to mark the whole file.
    file.noteDisplayCaps();
    EXPECT_TRUE(file.entries[0].cappedByDisplay);
    EXPECT_EQ(file.entries[0].refreshHz, 60.0);
    EXPECT_FALSE(file.entries[1].cappedByDisplay);
    EXPECT_TRUE(file.context.cappedByDisplay);
    EXPECT_EQ(file.context.refreshHz, 60.0);
    const ResultSummary summary(file);
    ASSERT_EQ(summary.conditions().size(), 1u);
    // Counts the capped entries against all entries, here 1 of 2, and names the swap interval the
    // run asked for.
    EXPECT_EQ(summary.conditions()[0],
              "Frames pile up at the display's refresh (60 Hz) in 1 of 2 configurations: the swap interval asked "
              "for (0) was not honoured, and their figures show the display, not the path.");
    EXPECT_EQ(summary.conditionsInBrief(), "; capped at 60 Hz by the display");
}

TEST(ResultSummary, NamesEveryFailedTimingCheck)
{
    ResultFile file = madeUpFile("AMD Radeon RX 6600");
    // Two flags: whether the timing was checked at all, and whether it held. The failures are
    // reported when it was checked and did not hold.
    file.context.timingChecked = true;
    file.context.timingTrusted = false;
    file.context.timingFailures = {"a frame took less than reading one pixel back", "mean 9 times the median"};
    const std::vector<std::string> lines = ResultSummary(file).conditions();
    // Both failures share one condition, joined by a semicolon, instead of giving a line each.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "The timing failed its own checks, so these figures are not to be trusted: a frame took "
                        "less than reading one pixel back; mean 9 times the median");
    EXPECT_EQ(ResultSummary(file).conditionsInBrief(), "; TIMING NOT TO BE TRUSTED: a frame took less than reading "
                                                       "one pixel back; mean 9 times the median");
    // The list of failures is still filled here, so it is the flag and not the list that decides.
    // Checks that hold are no condition, but the brief form does mention them.
    file.context.timingTrusted = true;
    EXPECT_TRUE(ResultSummary(file).conditions().empty());
    EXPECT_EQ(ResultSummary(file).conditionsInBrief(), "; timing checks hold");
}

TEST(ResultSummary, NamesTheFastestAndSlowestPathOfEveryWorkloadAndTheValidation)
{
    ResultFile file = madeUpFile("AMD Radeon RX 6600");
    // Culling on is added first, which gives the order of the table's rows. The entries end up as
    // modes 1, 4 and 5 with culling on at 0 to 2, the same with culling off at 3 to 5, and the
    // demo at 6 and 7.
    for (bool culling : {true, false}) {
        file.entries.push_back(madeUpEntry("CastleLevel1", "walk", "1", culling, culling ? 6.0 : 9.0));
        file.entries.push_back(madeUpEntry("CastleLevel1", "walk", "4", culling, culling ? 3.0 : 4.5));
        file.entries.push_back(madeUpEntry("CastleLevel1", "walk", "5", culling, 0.5)); // the floor, no path
    }
    file.entries.push_back(madeUpEntry("castles", "demo", "indexed", true, 2.0));
    file.entries.push_back(madeUpEntry("castles", "demo", "shader", true, 3.0));
    const TextTable table = ResultSummary(file).fastestPaths();
    // One row for each workload and setting. The last column is the slowest path's median over the
    // fastest's: 6 / 3 and 9 / 4.5 both give 2.00x, and 3 / 2 gives 1.50x. Mode 5, at 0.5 ms,
    // would win both walks if it were not left out.
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0], (std::vector<std::string>{"CastleLevel1", "walk", "culling on", "4 Mode4", "3.00 ms",
                                                        "1 Mode1", "2.00x"}));
    EXPECT_EQ(table.rows[1][2], "culling off");
    EXPECT_EQ(table.rows[1][6], "2.00x");
    EXPECT_EQ(table.rows[2], (std::vector<std::string>{"castles", "demo", "culling on", "ref Indexed", "2.00 ms",
                                                        "ref Shader", "1.50x"}));
    // Of the eight entries two are mode 1, which the others are held against, and two are mode 5.
    // The four that remain are the ones counted.
    EXPECT_EQ(ResultSummary(file).validationLine(),
              "Validation: passed: 4 configurations drew what mode 1 drew, within their tolerance.");

    // Entry 1 is mode 4 with culling on. A single failure turns the whole line into a failure that
    // names the entry, now counted against all eight entries.
    file.entries[1].validation = "failed";
    EXPECT_EQ(ResultSummary(file).validationLine(),
              "Validation FAILED for 1 of 8: CastleLevel1 walk, culling on, 4 Mode4");
}

} // namespace
