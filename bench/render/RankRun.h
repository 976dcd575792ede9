#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// `dunmor-bench rank FOLDER... [--update PAGE]...`: the paths ranked on several implementations
// (ImplementationRanking) from the results kept for each in a folder named after it: results.json of a
// bench run, and timedemo-*.json of timed replays of the shipped demo, one per render mode. Prints the
// tables; with --update writes them into the generated blocks of each page (GeneratedBlocks), rewriting a
// page only when a block changed. Runs nothing and needs no display.
struct RankRun {
    static constexpr int Done = 0;
    // A folder without results, a result file refused, a page without blocks or with a block not made here, or
    // a page that cannot be read or written.
    static constexpr int BadInput = 2;

    // The exit status; every refusal is one line on `errors`, naming the folder, file or page.
    static int run(const std::vector<std::string>& folders, const std::vector<std::string>& pages, std::ostream& out,
                   std::ostream& errors);
};
