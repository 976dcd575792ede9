#pragma once

#include "results/ResultComparison.h"
#include "results/ResultFile.h"
#include "results/TextTable.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// The paths ranked on several OpenGL implementations, each from the result files kept for it: a bench run
// and the timed replays of a demo, one per render mode. For every workload and setting that each
// implementation's bench run measured, each path's frame rate as a share of the fastest path's on the same
// implementation (both by median frame time), beside the fastest path's median and the implementation's own
// (GPU) time for the frames; and each replay's median and p95. A share compares paths on one
// implementation, never implementations with each other: their runs may differ in frames and passes. The
// text goes into pages as generated blocks (GeneratedBlocks), the same from the same files every time.
class ImplementationRanking {
public:
    struct Implementation {
        std::string name;                 // "llvmpipe", "wine-zink"
        std::optional<ResultFile> bench;  // none: the implementation has replays only
        std::vector<ResultFile> timedemos; // in the order given, one entry each
    };
    // One path's place on one implementation.
    struct Place {
        std::string path;  // "4", "indexed"
        std::string label; // "4 DisplayLists"
        double medianMs = 0.0;
        double share = 0.0; // the fastest path's median over this one's: 1 for the fastest
        std::optional<double> gpuMedianMs;
        double cpuMsPerFrame = 0.0;
    };
    // One workload and setting: per implementation with a bench run, its paths fastest first.
    struct Group {
        std::string workload;
        std::string kind;
        std::string setting;
        std::vector<std::string> paths;  // the paths that draw the figures, in the order the runs drew them
        std::vector<std::string> labels; // their labels
        std::vector<std::vector<Place>> places; // per implementation of benched(), fastest first
    };

    // The names of the generated blocks, as GeneratedBlocks finds them in a page.
    static constexpr const char* TablesBlock = "ranking";
    static constexpr const char* TimedemoBlock = "timedemo";
    static constexpr const char* ReadmeBlock = "readme-ranking";

    static ImplementationRanking of(const std::vector<Implementation>& implementations);
    // An implementation's results as kept in a folder named after it: the bench run's results.json and the
    // replays' timedemo*.json, by file name. Empty when read, else one line naming the folder or the file: no
    // such folder, neither kind of file in it, or a file ResultFile::read refuses.
    static std::string readFolder(const std::string& folder, Implementation& implementation);

    // The implementations with a bench run, and those with replays, each in the order given.
    const std::vector<Implementation>& benched() const { return withBench; }
    const std::vector<Implementation>& timed() const { return withReplays; }
    const std::vector<Group>& groups() const { return ranked; }
    // What not every bench run measured, as the comparison names it (ResultComparison::missing), its letters
    // those of benched() in order.
    const std::vector<std::string>& missing() const { return notInEvery; }

    // Per implementation with a bench run: its renderer, machine, date, build, the run's settings, timing.
    TextTable sourceTable() const;
    // One group's table: an implementation a row, its fastest path and median, each path's share, the range
    // of the GPU medians over the paths.
    TextTable groupTable(const Group& group) const;
    // Per implementation with replays: each mode's median and p95, the passes, date and build.
    TextTable timedemoTable() const;
    // For the first scaling group, per implementation and path: the median frame, the median GPU time and
    // the CPU time per frame, in ms: where each implementation spends a path's frame.
    TextTable costTable() const;
    // Two lines for a page's top: the paths fastest first on each implementation, in the first scaling
    // group and in the first demo group with culling on; a line without its group is left out.
    std::vector<std::string> readmeLines() const;
    // The text of every block, by name: the README's lines as a list.
    std::map<std::string, std::string> blocks() const;

private:
    void rankGroups(const ResultComparison& comparison);
    const Group* firstGroup(const std::string& kind, const std::string& setting) const;
    std::string tablesMarkdown() const;
    std::string timedemoMarkdown() const;
    std::string readmeLine(const Group& group) const;

    std::vector<Implementation> withBench;
    std::vector<Implementation> withReplays;
    std::vector<Group> ranked;
    std::vector<std::string> notInEvery;
};
