#pragma once

#include "BenchOptions.h"
#include "BenchResults.h"
#include "results/ResultFile.h"

#include <string>
#include <vector>

// A bench run as a result file: an entry per measured configuration of every workload (the camera walk's
// paths and cullings, its scaling run, the demo's replays) with its frames, figures, memory and what the
// validation found of its path. A run that only validated has an entry per compared path and culling
// setting, without frames.
class BenchResultFile {
public:
    static ResultFile of(const RunContext& context, const BenchOptions& options, const std::vector<LevelResults>& levels);
    static ResultEntry entryOf(const LevelResults& level, const MeasuredRun& run);
    // "passed", "failed", "reference", "not compared" or "not run" for the path with that culling, with
    // what the comparison found in words.
    static std::string validationOf(const LevelResults& level, DrawPath path, bool culling, std::string& detail);
    // The settings of the run in words, the demo's passes and rounds included.
    static std::string settingsOf(const BenchOptions& options, const std::vector<LevelResults>& levels);
};
