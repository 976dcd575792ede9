// Three made-up result files compared: the configurations all of them have, each file's order of the paths,
// what is missing where, and the chart.

#include "results/ComparisonChart.h"
#include "results/ResultComparison.h"
#include "support/MadeUpResults.h"
#include "support/SvgTags.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using Medians = std::map<std::string, double>; // path token -> median ms

// Appends one entry per pair, in the order the caller lists them. The medians come as a vector of
// pairs and not as a map, because a map would sort the paths and the tests below could no longer
// tell which file's order was kept.
void addWorkload(ResultFile& file, const std::string& workload, const std::string& kind, bool culling,
                 const std::vector<std::pair<std::string, double>>& medians)
{
    for (const auto& [path, median] : medians)
        file.entries.push_back(madeUpEntry(workload, kind, path, culling, median));
}

// A on llvmpipe, B on a graphics card with a second level, C on zink without the demo and without mode 4
// with culling off.
std::vector<ResultFile> threeFiles()
{
    // This file's order, culling on before culling off and modes before "indexed", is the order
    // the row test expects.
    ResultFile a = madeUpFile("llvmpipe (LLVM 15.0.6, 256 bits)");
    addWorkload(a, "CastleLevel1", "walk", true, {{"1", 6}, {"2", 5}, {"4", 3}, {"5", 0.5}, {"indexed", 2.5}});
    addWorkload(a, "CastleLevel1", "walk", false, {{"1", 9}, {"2", 8}, {"4", 4}, {"5", 0.6}, {"indexed", 3}});
    addWorkload(a, "castles", "demo", true, {{"1", 7}, {"4", 4}});
    // Lists its workloads in another order than A: CastleLevel2 first, culling off before culling
    // on, and "indexed" first within culling off. A comparison that took its order from this file
    // would fail the row test.
    ResultFile b = madeUpFile("AMD Radeon RX 6600");
    addWorkload(b, "CastleLevel2", "walk", true, {{"1", 5}});
    addWorkload(b, "CastleLevel1", "walk", false, {{"indexed", 1}, {"1", 4}, {"2", 3}, {"4", 2}, {"5", 0.3}});
    addWorkload(b, "CastleLevel1", "walk", true, {{"1", 3}, {"2", 2}, {"4", 1}, {"5", 0.2}, {"indexed", 1.5}});
    addWorkload(b, "castles", "demo", true, {{"1", 3}, {"4", 2}});
    // The gaps here decide what the others may show: no demo entries and no mode 4 with culling
    // off.
    ResultFile c = madeUpFile("zink (llvmpipe (LLVM 15.0.6, 256 bits))");
    addWorkload(c, "CastleLevel1", "walk", true, {{"1", 12}, {"2", 10}, {"4", 6}, {"5", 1}, {"indexed", 5}});
    addWorkload(c, "CastleLevel1", "walk", false, {{"1", 18}, {"2", 16}, {"5", 1.2}, {"indexed", 6}});
    return {a, b, c};
}

// The files get the letters A, B and C by their position, so the names and the files must be
// passed in the same order.
ResultComparison compared()
{
    return ResultComparison::of({"a.json", "b.json", "c.json"}, threeFiles());
}

TEST(ResultComparison, TakesTheConfigurationsEveryFileHasInTheFirstFilesOrder)
{
    const ResultComparison comparison = compared();
    std::vector<std::string> rows;
    // Nine rows remain: five paths with culling on, and four with culling off since C has no mode
    // 4 there. The demo goes because C lacks it, CastleLevel2 because only B has it.
    for (const ResultComparison::Row& row : comparison.rows())
        rows.push_back(row.setting + " " + row.path);
    EXPECT_EQ(rows, (std::vector<std::string>{"culling on 1", "culling on 2", "culling on 4", "culling on 5",
                                              "culling on indexed", "culling off 1", "culling off 2",
                                              "culling off 5", "culling off indexed"}));
    // One median per file, in the order of the files: mode 1 with culling on takes 6 ms in A, 3 in
    // B and 12 in C.
    EXPECT_EQ(comparison.rows().front().medians, (std::vector<double>{6, 3, 12}));
    EXPECT_EQ(comparison.rows().back().medians, (std::vector<double>{3, 1, 6}));

    // Ratios are taken against A, which therefore has no ratio column: 3 / 6 gives 0.50x and 12 /
    // 6 gives 2.00x.
    const TextTable table = comparison.medianTable();
    EXPECT_EQ(table.header, (std::vector<std::string>{"workload", "run", "setting", "path", "A ms", "B ms", "B/A",
                                                      "C ms", "C/A"}));
    EXPECT_EQ(table.rows.front(), (std::vector<std::string>{"CastleLevel1", "walk", "culling on", "1 Mode1", "6.00",
                                                            "3.00", "0.50x", "12.00", "2.00x"}));
}

TEST(ResultComparison, NamesWhatIsNotInEveryFile)
{
    // A gap is named once at the widest level that fits: the demo gets one line and not one per
    // path, while the lone mode 4 entry is named with its setting and path. Whole workloads come
    // before single configurations.
    EXPECT_EQ(compared().missing(), (std::vector<std::string>{"castles demo: not in C", "CastleLevel2 walk: only in B",
                                                              "CastleLevel1 walk, culling off, 4 Mode4: not in C"}));
    const std::vector<ResultFile> files = threeFiles();
    // The same file twice is a valid comparison and has no gaps.
    EXPECT_TRUE(ResultComparison::of({"a", "a again"}, {files[0], files[0]}).missing().empty());
}

// Mode 5 has the lowest median in each file, yet it must not appear in any order.
TEST(ResultComparison, RanksThePathsThatDrawTheFiguresInEveryFile)
{
    const ResultComparison comparison = compared();
    ASSERT_EQ(comparison.rankings().size(), 2u);
    const ResultComparison::Ranking& on = comparison.rankings()[0];
    EXPECT_EQ(on.setting, "culling on");
    using Order = std::vector<std::string>;
    // By medians, A runs 2.5, 3, 5, 6 and C runs 5, 6, 10, 12, both with "indexed" first. B runs
    // 1, 1.5, 2, 3 with mode 4 first, so the orders differ.
    EXPECT_EQ(on.order, (std::vector<Order>{{"indexed", "4", "2", "1"}, {"4", "indexed", "2", "1"},
                                            {"indexed", "4", "2", "1"}}));
    EXPECT_FALSE(on.same());
    const ResultComparison::Ranking& off = comparison.rankings()[1];
    // Mode 4 is left out for all three files because C has no figure for it; ranking it in A and B
    // alone would make their orders differ from C's for no reason of speed.
    EXPECT_EQ(off.order, (std::vector<Order>(3, Order{"indexed", "2", "1"})));
    EXPECT_TRUE(off.same());

    const std::string markdown = comparison.rankingTable().markdown();
    // The header and the separator line are searched for as one string, so they must follow each
    // other directly, with seven columns each.
    EXPECT_NE(markdown.find("| workload | run | setting | A, fastest first | B, fastest first | C, fastest first | "
                            "same order |\n|---|---|---|---|---|---|---|\n"),
              std::string::npos)
        << markdown;
    EXPECT_NE(markdown.find("| CastleLevel1 | walk | culling on | indexed 4 2 1 | 4 indexed 2 1 | indexed 4 2 1 | no |"),
              std::string::npos)
        << markdown;
}

TEST(ResultComparison, TextNamesEveryFileAndItsConditions)
{
    const std::string text = compared().text();
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the text begins with these lines.
    EXPECT_EQ(text.rfind("A  a.json: llvmpipe (LLVM 15.0.6, 256 bits), OpenGL 4.5 Made up; Made-up CPU, 4 cores (2 used); "
                         "2027-01-02T18:54:03Z; Dunmor 1.0.0 0123456789ab; software rasterizer\n"
                         "B  b.json: AMD Radeon RX 6600, OpenGL 4.5 Made up;",
                         0),
              0u)
        << text;
    for (const char* part : {"Median frame time in ms, and its ratio to A's:", "Paths from fastest to slowest",
                             "Not in every file:\n  castles demo: not in C\n"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

TEST(ResultComparison, FilesWithNothingInCommonSaySo)
{
    const std::vector<ResultFile> files = threeFiles();
    ResultFile other = madeUpFile("softpipe");
    addWorkload(other, "Elsewhere", "walk", true, {{"1", 4}});
    const ResultComparison comparison = ResultComparison::of({"a", "other"}, {files[0], other});
    EXPECT_TRUE(comparison.rows().empty());
    EXPECT_NE(comparison.text().find("No configuration is in every file."), std::string::npos);
    // With two files a gap could be put as "only in A" or "not in B"; the first form is expected.
    // One line covers both culling settings.
    EXPECT_EQ(comparison.missing().front(), "CastleLevel1 walk: only in A");
    // A comparison without rows must still give a chart that parses.
    EXPECT_TRUE(SvgTags::read(ComparisonChart::svg(comparison)).error.empty());
}

TEST(ComparisonChart, HasAPanelPerWorkloadAndSettingAndABarPerFileAndPath)
{
    const SvgTags svg = SvgTags::read(ComparisonChart::svg(compared()));
    ASSERT_EQ(svg.error, "");
    EXPECT_EQ(svg.root, "svg");
    const std::vector<SvgTags::Element> panels = svg.starting("g class=\"panel\"");
    // One panel for each culling setting of the CastleLevel1 walk, the only workload all three
    // files share.
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels[0].attribute("data-group"), "CastleLevel1 walk, culling on");
    std::map<std::string, int> bars; // file -> bars
    for (const SvgTags::Element& bar : svg.starting("g class=\"bar\""))
        bars[bar.attribute("data-file")] += 1;
    // Five paths with culling on and four with culling off make nine bars per file. Mode 5 has its
    // bars here, though the rankings leave it out.
    EXPECT_EQ(bars, (std::map<std::string, int>{{"A", 9}, {"B", 9}, {"C", 9}}));
}

} // namespace
