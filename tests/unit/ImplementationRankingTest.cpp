// The paths ranked on several implementations from made-up result files: each implementation's paths by
// their own median against its own fastest, what not every run measured left out of the tables and named,
// the GPU and CPU figures beside them, the replays' medians and p95s, and the two lines for the README.
#include "results/ImplementationRanking.h"
#include "support/MadeUpResults.h"

#include <gtest/gtest.h>

namespace {

using Medians = std::vector<std::pair<std::string, double>>; // path token, median ms

// Adds one entry for each path of one workload, kind and culling setting, with its other costs
// derived from the median, so that expected table cells can be worked out by hand. With gpuMs left
// at 0 no GPU time is set here, which is how virgl's row comes to show "-".
void addGroup(ResultFile& file, const std::string& workload, const std::string& kind, bool culling,
              const Medians& medians, double gpuMs = 0.0)
{
    for (const auto& [path, median] : medians) {
        ResultEntry entry = madeUpEntry(workload, kind, path, culling, median);
        if (kind == "scaling")
            entry.extraMonsters = 200;
        // Twice the median keeps the CPU row apart from the frame row: virgl's mode 1 at 30 ms
        // must show as 60.00.
        entry.cpuMsPerFrame = median * 2.0;
        // The hundredth of the median gives the paths different GPU times around one base: 2.0
        // with medians of 20 and 8 makes 2.20 and 2.08.
        if (gpuMs > 0.0)
            entry.gpuMs = FrameStatistics::of({gpuMs + median / 100.0});
        file.entries.push_back(entry);
    }
}

// One file stands for one mode's replays, so an implementation that replayed two modes needs two
// files. With three values the expected median is the middle one and the p95 the largest: {2, 3,
// 4} reads 3.00 / 4.00.
ResultFile replay(const std::string& renderer, const std::string& mode, std::vector<double> milliseconds)
{
    ResultFile file = madeUpFile(renderer);
    file.context.program = "dunmor-demo timedemo";
    file.context.timingChecked = true;
    file.entries.push_back(madeUpEntry("castles", "timedemo", mode, true, milliseconds));
    return file;
}

// llvmpipe: display lists ahead, immediate mode far behind; virgl: the indexed path ahead. Mode 1's frames on
// llvmpipe's walk take 1, 1 and 10 ms: fastest by its median though not by its mean. Only llvmpipe measured
// culling off; softpipe has replays only.
std::vector<ImplementationRanking::Implementation> implementations()
{
    ResultFile llvmpipe = madeUpFile("llvmpipe (LLVM 15.0.6, 256 bits)");
    // The mean of these frames is 4 ms, which would put mode 1 behind mode 4 at 1.25 and mode 2 at
    // 2. The median of 1 ms puts it first, so a ranking by means fails the test.
    llvmpipe.entries.push_back(madeUpEntry("CastleLevel1", "walk", "1", true, std::vector<double>{1, 1, 10}));
    // Mode 5 has the lowest median here and in virgl's walk. If it were ranked, it would become
    // the fastest and halve the shares of the others, mode 1 falling from 1.000 to 0.500.
    addGroup(llvmpipe, "CastleLevel1", "walk", true, {{"2", 2}, {"4", 1.25}, {"5", 0.5}});
    addGroup(llvmpipe, "CastleLevel1", "walk", false, {{"1", 3}, {"2", 2}, {"4", 1}});
    addGroup(llvmpipe, "CastleLevel1", "scaling", false, {{"1", 20}, {"2", 10}, {"4", 8}, {"indexed", 8.2}}, 2.0);
    addGroup(llvmpipe, "castles", "demo", true, {{"1", 4}, {"2", 3}, {"4", 2}, {"indexed", 2.1}});
    ResultFile virgl = madeUpFile("virgl (LLVMPIPE (LLVM 15.0.6, 256 bits))");
    // Checked but not trusted is a different case from llvmpipe's bench file, whose timing column
    // reads "not checked".
    virgl.context.timingChecked = true;
    virgl.context.timingTrusted = false;
    addGroup(virgl, "CastleLevel1", "walk", true, {{"1", 4}, {"2", 3}, {"4", 2}, {"5", 1}});
    addGroup(virgl, "CastleLevel1", "scaling", false, {{"1", 30}, {"2", 20}, {"4", 10}, {"indexed", 9}});
    // Mode 4 and the indexed path tie at 3 ms: the README line then names 4 as first and still
    // gives indexed 100 %.
    addGroup(virgl, "castles", "demo", true, {{"1", 6}, {"2", 4}, {"4", 3}, {"indexed", 3}});
    // Mode 4's replay is handed over before mode 1's, yet the table's columns must run 1, then 4.
    return {{"llvmpipe", llvmpipe, {replay("llvmpipe", "4", {2, 3, 4}), replay("llvmpipe", "1", {5, 6, 7})}},
            {"softpipe", std::nullopt, {replay("softpipe", "1", {90, 100, 200})}},
            {"virgl", virgl, {}}};
}

// Writes places as "path=share" in the order they come, so one comparison checks both the ranking
// and the shares. Three decimals are enough to tell 2/3 as 0.667.
std::vector<std::string> order(const std::vector<ImplementationRanking::Place>& places)
{
    std::vector<std::string> paths;
    for (const ImplementationRanking::Place& place : places)
        paths.push_back(place.path + "=" + TextTable::number(place.share, 3));
    return paths;
}

TEST(ImplementationRanking, RanksEachImplementationsPathsByItsOwnFastestMedian)
{
    const ImplementationRanking ranking = ImplementationRanking::of(implementations());
    // Softpipe has no bench file and is left out, so virgl moves up to index 1 and becomes B in
    // the notes on what is missing.
    ASSERT_EQ(ranking.benched().size(), 2u);
    EXPECT_EQ(ranking.benched()[1].name, "virgl");
    ASSERT_EQ(ranking.groups().size(), 3u) << "culling off is llvmpipe's alone";
    const ImplementationRanking::Group& walk = ranking.groups()[0];
    EXPECT_EQ(walk.setting, "culling on");
    EXPECT_EQ(walk.paths, (std::vector<std::string>{"1", "2", "4"})) << "mode 5 draws no figures";
    EXPECT_EQ(order(walk.places[0]), (std::vector<std::string>{"1=1.000", "4=0.800", "2=0.500"}));
    // A share is the fastest median divided by the path's own: virgl's walk has 2 ms at best, so
    // mode 2 at 3 ms gets 0.667 and mode 1 at 4 ms gets 0.500.
    EXPECT_EQ(order(walk.places[1]), (std::vector<std::string>{"4=1.000", "2=0.667", "1=0.500"}));
    const ImplementationRanking::Group& scaling = ranking.groups()[1];
    EXPECT_EQ(scaling.setting, "+200 monsters");
    EXPECT_EQ(order(scaling.places[1]), (std::vector<std::string>{"indexed=1.000", "4=0.900", "2=0.450", "1=0.300"}));
    EXPECT_EQ(ranking.missing(), (std::vector<std::string>{"CastleLevel1 walk, culling off, 1 Mode1: only in A",
                                                           "CastleLevel1 walk, culling off, 2 Mode2: only in A",
                                                           "CastleLevel1 walk, culling off, 4 Mode4: only in A"}));
}

TEST(ImplementationRanking, TablesShowTheSharesTheFastestAndTheGpuTimes)
{
    const ImplementationRanking ranking = ImplementationRanking::of(implementations());
    const TextTable scaling = ranking.groupTable(ranking.groups()[1]);
    EXPECT_EQ(scaling.header, (std::vector<std::string>{"implementation", "fastest", "median ms", "1 Mode1", "2 Mode2",
                                                        "4 Mode4", "ref Indexed", "GPU ms, paths"}));
    // Path columns keep a fixed order whatever the ranking. The indexed path's 8 / 8.2 rounds to
    // 98 %, and the last column spans the lowest to the highest GPU median among the paths.
    EXPECT_EQ(scaling.rows, (std::vector<std::vector<std::string>>{
                                {"llvmpipe", "4 Mode4", "8.00", "40 %", "80 %", "100 %", "98 %", "2.08 to 2.20"},
                                {"virgl", "ref Indexed", "9.00", "30 %", "45 %", "90 %", "100 %", "-"}}));

    const TextTable costs = ranking.costTable();
    // Three rows for each of the two implementations: frame, GPU and CPU. The name stands only in
    // the first of the three, so row 5 is virgl's CPU row although its first cell is empty.
    ASSERT_EQ(costs.rows.size(), 6u);
    EXPECT_EQ(costs.rows[0], (std::vector<std::string>{"llvmpipe", "frame (median)", "20.00", "10.00", "8.00", "8.20"}));
    // The indexed path's GPU time is 2.0 + 0.082, which rounds to the same 2.08 as mode 4's.
    EXPECT_EQ(costs.rows[1], (std::vector<std::string>{"", "GPU (median)", "2.20", "2.10", "2.08", "2.08"}));
    EXPECT_EQ(costs.rows[5], (std::vector<std::string>{"", "CPU of the process (mean)", "60.00", "40.00", "20.00", "18.00"}));

    const TextTable sources = ranking.sourceTable();
    ASSERT_EQ(sources.rows.size(), 2u);
    EXPECT_EQ(sources.rows[0][0], "llvmpipe");
    EXPECT_EQ(sources.rows[0][1], "llvmpipe (LLVM 15.0.6, 256 bits), OpenGL 4.5 Made up");
    EXPECT_EQ(sources.rows[0][4], "1.0.0 0123456789ab");
    EXPECT_EQ(sources.rows[0][5], "Made-up CPU, 4 cores (2 used)");
    EXPECT_EQ(sources.rows[0][6], "not checked");
    EXPECT_EQ(sources.rows[1][6], "NOT TRUSTED");
}

TEST(ImplementationRanking, ReplaysGiveEachModesMedianAndP95)
{
    const TextTable table = ImplementationRanking::of(implementations()).timedemoTable();
    EXPECT_EQ(table.header, (std::vector<std::string>{"implementation", "passes", "1 Mode1: median / p95 ms",
                                                      "4 Mode4: median / p95 ms", "date (UTC)", "build", "timing"}));
    ASSERT_EQ(table.rows.size(), 2u) << "virgl has no replays";
    EXPECT_EQ(table.rows[0], (std::vector<std::string>{"llvmpipe", "3", "6.00 / 7.00", "3.00 / 4.00",
                                                       "2027-01-02T18:54:03Z", "1.0.0 0123456789ab",
                                                       "checked, trusted"}));
    EXPECT_EQ(table.rows[1][0], "softpipe");
    EXPECT_EQ(table.rows[1][2], "100.00 / 200.00");
    // Softpipe replayed mode 1 only; the column for mode 4 exists because llvmpipe has it, and the
    // cell is filled with a dash.
    EXPECT_EQ(table.rows[1][3], "-");
}

TEST(ImplementationRanking, TheReadmeLinesRankTheScalingPointAndTheDemo)
{
    const ImplementationRanking ranking = ImplementationRanking::of(implementations());
    // The walk has no line here, though it is ranked too. The fastest path is named without a
    // percentage; the others follow by falling share, as with llvmpipe's demo: 2 / 2.1 gives 95 %,
    // 2 / 3 gives 67 %.
    EXPECT_EQ(ranking.readmeLines(),
              (std::vector<std::string>{
                  "CastleLevel1 scaling, +200 monsters, the paths fastest first, each at its share of the fastest one's "
                  "frame rate: llvmpipe: 4 first, indexed 98 %, 2 80 %, 1 40 %; virgl: indexed first, 4 90 %, 2 45 %, "
                  "1 30 %.",
                  "castles demo, culling on, the paths fastest first, each at its share of the fastest one's frame "
                  "rate: llvmpipe: 4 first, indexed 95 %, 2 67 %, 1 50 %; virgl: 4 first, indexed 100 %, 2 75 %, 1 50 "
                  "%."}));
    const std::map<std::string, std::string> blocks = ranking.blocks();
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks.at(ImplementationRanking::ReadmeBlock),
              "- " + ranking.readmeLines()[0] + "\n- " + ranking.readmeLines()[1] + "\n");
    const std::string& tables = blocks.at(ImplementationRanking::TablesBlock);
    // The legend of letters has to be in the same block as the tables, since the notes on missing
    // measurements say only "A" or "B".
    for (const std::string& part : {ranking.sourceTable().markdown(), ranking.groupTable(ranking.groups()[2]).markdown(),
                                   ranking.costTable().markdown(), std::string("(A llvmpipe, B virgl)")})
        EXPECT_NE(tables.find(part), std::string::npos) << part << "\n" << tables;
    EXPECT_EQ(blocks.at(ImplementationRanking::TimedemoBlock), ranking.timedemoTable().markdown());
}

TEST(ImplementationRanking, WithoutBenchRunsOrReplaysTheBlocksSaySo)
{
    // With no input the tables and timedemo blocks must still be in the map, each holding a
    // sentence; at() would throw if a name were left out.
    const ImplementationRanking none = ImplementationRanking::of({});
    EXPECT_TRUE(none.groups().empty());
    EXPECT_TRUE(none.readmeLines().empty());
    EXPECT_EQ(none.blocks().at(ImplementationRanking::TablesBlock), "No implementation has a bench run.\n");
    EXPECT_EQ(none.blocks().at(ImplementationRanking::TimedemoBlock), "No implementation has timed replays.\n");
}

} // namespace
