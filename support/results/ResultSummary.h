#pragma once

#include "results/ResultFile.h"
#include "results/TextTable.h"

#include <string>
#include <vector>

// What a person takes from a run at a glance: per workload and setting the fastest path and how much longer
// the slowest takes, whether the pictures checked, and the conditions under which the figures say less than
// they seem to (a software rasterizer, frames capped by the display, timing that failed its own checks).
class ResultSummary {
public:
    explicit ResultSummary(const ResultFile& file);

    // Workload, run, setting, the fastest path (of those that draw the figures) and its median, the slowest
    // and its median as a multiple of the fastest's.
    TextTable fastestPaths() const;
    // "Validation: ..." in one line.
    std::string validationLine() const;
    // A sentence per condition that holds; none when the figures can be taken as they are.
    std::vector<std::string> conditions() const;
    // The same in a few words each, for a summary that must stay one line: "; software rasterizer: ...",
    // then whether the timing checks held ("; timing checks hold", or "; TIMING NOT TO BE TRUSTED: " and
    // every failed check).
    std::string conditionsInBrief() const;
    // The table, the validation and the conditions, each line starting with `indent`.
    std::string text(const std::string& indent) const;

private:
    const ResultFile& file;
};
