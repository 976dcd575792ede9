// dunmor-bench rank and trim run as a script runs them: the ranking written into the generated blocks of
// pages from folders of kept results named after their implementations, refusals in one line with status
// 2 that leave every page as it was, and a result file written again without its frame times.

#include "BenchProcess.h"
#include "results/GeneratedBlocks.h"
#include "results/ImplementationRanking.h"
#include "support/MadeUpResults.h"
#include "support/FileText.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using Result = BenchOutcome;

// Eight entries are made: paths 1, 4 and 5 on the walk, each with and without culling, then paths
// 1 and 4 on the scaling run with 200 extra monsters. Path 5 always gets 0.5, less than any figure
// the tests pass for the other two, yet the README line expected below still names path 4 first.
ResultFile benchFile(const std::string& renderer, double displayLists, double immediate)
{
    ResultFile file = madeUpFile(renderer);
    for (bool culling : {true, false})
        for (const auto& [path, median] : {std::pair{"1", immediate}, {"4", displayLists}, {"5", 0.5}})
            file.entries.push_back(madeUpEntry("CastleLevel1", "walk", path, culling, median));
    // The two paths grow by different factors, so the scaling run gives another ratio than the
    // walk. With displayLists 2 and immediate 6 the walk has 2 against 6 (33 %) and the scaling
    // run 4 against 24 (17 %), which lets a test tell which of them a printed percentage came
    // from.
    ResultEntry scaled = madeUpEntry("CastleLevel1", "scaling", "1", false, immediate * 4);
    scaled.extraMonsters = 200;
    file.entries.push_back(scaled);
    scaled = madeUpEntry("CastleLevel1", "scaling", "4", false, displayLists * 2);
    scaled.extraMonsters = 200;
    file.entries.push_back(scaled);
    return file;
}

// One timedemo result holding a single entry for one render mode. The renderer string is the one
// SetUp gives llvmpipe's bench file, so both kinds of result in that folder name the same
// renderer.
ResultFile replayFile(const std::string& mode, double median)
{
    ResultFile file = madeUpFile("llvmpipe (LLVM 15.0.6, 256 bits)");
    file.context.program = "dunmor-demo timedemo";
    file.entries.push_back(madeUpEntry("castles", "timedemo", mode, true, median));
    return file;
}

// The text around the blocks, which an update has to leave alone. The ranking test looks for
// TypedTop at the very start of the updated page.
const std::string TypedTop = "# Performance\n\nTyped text above.\n";
const std::string TypedBottom = "\nTyped text below.\n";

// Builds a page with the named blocks in the given order. Every block starts out holding the line
// "stale", so a block that was not rewritten can be recognized, and TypedBottom follows each
// block, so that two blocks never touch.
std::string pageWith(const std::vector<std::string>& blocks)
{
    std::string page = TypedTop;
    for (const std::string& name : blocks)
        page += GeneratedBlocks::beginning(name) + "\nstale\n" + GeneratedBlocks::end(name) + "\n" + TypedBottom;
    return page;
}

// Two implementations' kept results, as scripts/bench-implementations.sh keeps them, and two pages.
class RankProgram : public testing::Test {
protected:
    // Keeps each implementation twice, as an object in the fixture and as files in a folder of the
    // same name. The expected ranking is computed from the objects while the program reads the
    // files, so a figure changed here changes both. A failed write is a fatal failure, and the
    // test body then does not run.
    void SetUp() override
    {
        llvmpipe = {"llvmpipe", benchFile("llvmpipe (LLVM 15.0.6, 256 bits)", 2, 6), {replayFile("1", 5), replayFile("4", 3)}};
        // The empty list leaves virgl without timedemo results, so the ranking also has to cope
        // with an implementation that has only a bench file.
        virgl = {"virgl", benchFile("virgl (LLVMPIPE (LLVM 15.0.6, 256 bits))", 3, 12), {}};
        for (const ImplementationRanking::Implementation* kept : {&llvmpipe, &virgl}) {
            std::filesystem::create_directories(dir.file("results/" + kept->name));
            ASSERT_EQ(kept->bench->write(dir.file("results/" + kept->name + "/results.json")), "");
        }
        // The names have to match timedemo*.json, the pattern that the program names when it
        // refuses a folder without results.
        ASSERT_EQ(llvmpipe.timedemos[0].write(dir.file("results/llvmpipe/timedemo-mode-1.json")), "");
        ASSERT_EQ(llvmpipe.timedemos[1].write(dir.file("results/llvmpipe/timedemo-mode-4.json")), "");
        dir.write("performance.md", pageWith({ImplementationRanking::TablesBlock, ImplementationRanking::TimedemoBlock}));
        dir.write("README.md", pageWith({ImplementationRanking::ReadmeBlock}));
    }

    // Runs the rank command on both folders, with the extra arguments after them; an extra that is
    // no option therefore counts as a third folder. The second folder is given with a trailing
    // slash, and its implementation must still be called virgl.
    Result rank(const std::vector<std::string>& extra = {}) const
    {
        std::vector<std::string> arguments{"rank", dir.file("results/llvmpipe"), dir.file("results/virgl/")};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return runBench(arguments);
    }

    TempDir dir;
    ImplementationRanking::Implementation llvmpipe;
    ImplementationRanking::Implementation virgl;
};

// Compares each block found in the pages with the one ImplementationRanking makes in this process
// from the same results. The folders are passed in the order llvmpipe, virgl, and the expected
// ranking is built in that order too.
TEST_F(RankProgram, WritesTheRankingIntoThePagesBlocksNamingEachImplementationByItsFolder)
{
    const Result r = rank({"--update", dir.file("performance.md"), "--update", dir.file("README.md")});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(dir.file("performance.md") + ": blocks written\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(dir.file("README.md") + ": blocks written\n"), std::string::npos) << r.output;

    const std::map<std::string, std::string> expected = ImplementationRanking::of({llvmpipe, virgl}).blocks();
    // GeneratedBlocks::read returns an empty string on success. A block whose name the ranking
    // does not make would throw at expected.at and fail the test.
    for (const char* page : {"performance.md", "README.md"}) {
        const std::string text = fileText(dir.file(page));
        EXPECT_EQ(text.rfind(TypedTop, 0), 0u) << text;
        std::map<std::string, std::string> blocks;
        ASSERT_EQ(GeneratedBlocks::read(text, blocks), "") << text;
        for (const auto& [name, written] : blocks)
            EXPECT_EQ(written, expected.at(name)) << page << ", block " << name;
        EXPECT_EQ(text.find("stale"), std::string::npos) << text;
    }
    // The percentages are those of the scaling run: 4 against 24 is 16.7, shown as 17 %, and 6
    // against 48 is 12.5, shown as 13 %. The walk would have given 33 % and 25 %.
    EXPECT_NE(fileText(dir.file("README.md")).find("llvmpipe: 4 first, 1 17 %; virgl: 4 first, 1 13 %"),
              std::string::npos)
        << fileText(dir.file("README.md"));
    // Updating pages does not silence the program: the tables block is in its output as well.
    EXPECT_NE(r.output.find(GeneratedBlocks::beginning(ImplementationRanking::TablesBlock)), std::string::npos);

    // The results have not changed since the first run, so the block already holds what would be
    // written and the page is reported as up to date.
    const Result again = rank({"--update", dir.file("README.md")});
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_NE(again.output.find(dir.file("README.md") + ": up to date\n"), std::string::npos) << again.output;
}

TEST_F(RankProgram, RefusesInOneLineWithStatusTwoAndLeavesThePagesAlone)
{
    dir.write("results/damaged/results.json", "{\"schema\": \"dunmor-result\", \"vers");
    std::filesystem::create_directories(dir.file("results/empty"));
    dir.write("typed.md", "nothing generated here\n");
    dir.write("foreign.md", pageWith({"other"}));
    // Taken before the first case and compared after each one. The page still holds its stale
    // blocks, so any rewrite would show as a difference.
    const std::string page = fileText(dir.file("performance.md"));
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{dir.file("results/gone")}, dir.file("results/gone") + ": no such folder"},
        {{dir.file("results/empty")}, dir.file("results/empty") + ": holds neither results.json nor timedemo*.json"},
        {{dir.file("results/damaged")}, dir.file("results/damaged/results.json") + ": is not JSON"},
        {{"--update", dir.file("gone.md")}, dir.file("gone.md") + ": cannot be read"},
        {{"--update", dir.file("typed.md")}, dir.file("typed.md") + ": it holds no generated block"},
        {{"--update", dir.file("foreign.md")}, dir.file("foreign.md") + ": its block other is not one made here"},
        {{"--frames", "3"}, "unknown or misplaced option --frames"},
    };
    // Each case puts its bad argument before the update of a good page. A run that carried on past
    // the refusal would reach performance.md and change it.
    for (const auto& [extra, line] : cases) {
        std::vector<std::string> arguments = extra;
        arguments.insert(arguments.end(), {"--update", dir.file("performance.md")});
        const Result r = rank(arguments);
        EXPECT_EQ(r.status, 2) << line;
        EXPECT_NE(r.output.find("dunmor-bench: " + line), std::string::npos) << r.output;
        EXPECT_EQ(fileText(dir.file("performance.md")), page) << line;
    }
}

// Trims a file with two lists of 400 frame times, reads the result back and compares it with the
// original after clearing those lists in memory. Comparing the JSON text covers every field that
// is written, including the statistics computed from the times.
TEST(TrimProgram, WritesTheFileAgainWithoutFrameTimesAndWithEveryFigure)
{
    TempDir dir;
    ResultFile file = madeUpFile("zink (llvmpipe (LLVM 15.0.6, 256 bits))");
    file.context.timingChecked = true;
    std::vector<double> times;
    for (int frame = 0; frame < 400; ++frame)
        times.push_back(3.0 + (frame % 97) * 0.0137); // four decimals, as measured times have
    ResultEntry entry = madeUpEntry("castles", "timedemo", "4", true, 1.0);
    entry.setFrames(times, 12000.0, true);
    entry.gpuMs = FrameStatistics::of(times);
    entry.gpuFrameTimes = times;
    file.entries.push_back(entry);
    ASSERT_EQ(file.write(dir.file("full.json")), "");

    const Result r = runBench({"trim", dir.file("full.json"), dir.file("kept.json")});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "");
    ResultFile kept;
    ASSERT_EQ(ResultFile::read(dir.file("kept.json"), kept), "");
    ASSERT_EQ(kept.entries.size(), 1u);
    EXPECT_TRUE(kept.entries[0].frameTimes.empty());
    EXPECT_TRUE(kept.entries[0].gpuFrameTimes.empty());
    file.entries[0].frameTimes.clear();
    file.entries[0].gpuFrameTimes.clear();
    EXPECT_EQ(kept.json(), file.json()) << "every other field as it was";
    // The lists must make up most of the full file: what is kept has to be less than a quarter of
    // its size.
    EXPECT_LT(std::filesystem::file_size(dir.file("kept.json")) * 4, std::filesystem::file_size(dir.file("full.json")));

    dir.write("cut.json", "{\"schema\": \"dunmor-result\", \"vers");
    std::filesystem::create_directories(dir.file("folder.json"));
    // One refusal for each side: an input cut off in the middle of its JSON, and an output path
    // that is a folder and so cannot be opened as a file.
    for (const auto& [in, out, line] :
         {std::tuple{dir.file("cut.json"), dir.file("out.json"), dir.file("cut.json") + ": is not JSON"},
          std::tuple{dir.file("full.json"), dir.file("folder.json"), dir.file("folder.json") + ": cannot be written"}}) {
        const Result refused = runBench({"trim", in, out});
        EXPECT_EQ(refused.status, 2) << line;
        EXPECT_EQ(refused.output.rfind("dunmor-bench: " + line, 0), 0u) << refused.output;
    }
    // The refused input left no output file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.json")));
}

} // namespace
