#pragma once

#include "BenchResults.h"
#include "results/TextTable.h"

#include <string>
#include <vector>

// A table of measured runs: one row per configuration, with triangles per frame, median and 95th-percentile
// frame time, frames per second, million triangles per second, the speed relative to immediate mode, the
// share of the fastest path's throughput on the same frames ("of best"; mode 5 draws no figures and has
// none), the mean GPU time per frame (where the implementation reports one), and the mean CPU time of the
// process and minor page faults per frame.
class ResultTable {
public:
    // The mode runs of a level, culling on before off, modes in the order given.
    static ResultTable modeRuns(const LevelResults& level, const std::vector<bool>& culling,
                                const std::vector<DrawPath>& modes);
    // The scaling runs of a level (culling off), by extra monsters, then mode.
    static ResultTable scalingRuns(const LevelResults& level, const std::vector<int>& counts,
                                   const std::vector<DrawPath>& modes);

    // Columns padded to their widest cell, numbers right-aligned, each line starting with `indent`.
    std::string text(const std::string& indent) const;
    // A Markdown pipe table.
    std::string markdown() const;

    bool empty() const { return rows.empty(); }

    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;

private:
    TextTable cells() const;
    void addRuns(const std::vector<const MeasuredRun*>& runs, const MeasuredRun* immediate, const std::string& culling);
};
