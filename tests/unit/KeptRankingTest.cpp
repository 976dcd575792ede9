// The ranking of the paths on every implementation in docs/performance.md, the replays' table there and the
// README's two lines are what dunmor-bench rank makes of the results kept in bench/results: a figure typed
// into them, or kept results changed without the pages, fail here. The kept results must be those of every
// row of the implementations' table: a bench run on each Linux row, the shipped demo's replay in each mode
// on every row.
#include "results/GeneratedBlocks.h"
#include "results/ImplementationRanking.h"
#include "support/FileText.h"
#include "support/GlImplementation.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const fs::path Source = DUNMOR_SOURCE_DIR;
const fs::path Kept = Source / "bench" / "results";

TEST(KeptRanking, EveryFolderOfKeptResultsIsARowOfTheTable)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(Kept))
        if (entry.is_directory()) {
            EXPECT_NE(GlImplementation::named(entry.path().filename().string()), nullptr)
                << entry.path() << " is named after no implementation of tests/support/GlImplementation.cpp";
        }
}

TEST(KeptRanking, EveryRowHasItsKeptResults)
{
    for (const GlImplementation& row : GlImplementation::all()) {
        ImplementationRanking::Implementation kept;
        ASSERT_EQ(ImplementationRanking::readFolder((Kept / row.name).string(), kept), "");
        if (row.system == GlImplementation::System::Linux) {
            EXPECT_TRUE(kept.bench) << row.name << ": no bench run kept";
        }
        std::vector<std::string> modes;
        for (const ResultFile& replay : kept.timedemos) {
            ASSERT_EQ(replay.entries.size(), 1u) << row.name;
            modes.push_back(replay.entries[0].path);
            EXPECT_TRUE(row.reports(replay.context.renderer.renderer)) << row.name << ": a replay drew on "
                                                                       << replay.context.renderer.renderer;
        }
        EXPECT_EQ(modes, (std::vector<std::string>{"1", "2", "3", "4"})) << row.name;
        if (kept.bench) {
            EXPECT_TRUE(row.reports(kept.bench->context.renderer.renderer))
                << row.name << ": the bench drew on " << kept.bench->context.renderer.renderer;
        }
    }
}

TEST(KeptRanking, ThePagesBlocksAreWhatTheKeptResultsMake)
{
    std::vector<ImplementationRanking::Implementation> implementations;
    for (const GlImplementation& row : GlImplementation::all()) {
        implementations.emplace_back();
        ASSERT_EQ(ImplementationRanking::readFolder((Kept / row.name).string(), implementations.back()), "");
    }
    const std::map<std::string, std::string> made = ImplementationRanking::of(implementations).blocks();
    for (const auto& [page, names] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"docs/performance.md", {ImplementationRanking::TablesBlock, ImplementationRanking::TimedemoBlock}},
             {"README.md", {ImplementationRanking::ReadmeBlock}}}) {
        std::map<std::string, std::string> blocks;
        ASSERT_EQ(GeneratedBlocks::read(fileText(Source / page), blocks), "") << page;
        for (const std::string& name : names) {
            ASSERT_EQ(blocks.count(name), 1u) << page << " has no block " << name;
            EXPECT_EQ(blocks.at(name), made.at(name))
                << page << ", block " << name << ": not what scripts/bench-implementations.sh --tables makes";
        }
        EXPECT_EQ(blocks.size(), names.size()) << page;
    }
}

} // namespace
