#pragma once

#include "results/ResultComparison.h"

#include <string>

// A hand-written SVG chart of a comparison: a panel per workload and setting, in it a row per path with one
// bar per file (its median frame time, the ratio to the first file's beside the bar). Every bar is a
// `<g class="bar" data-file="LETTER" data-path="TOKEN">` group inside `<g class="panel" data-group="...">`.
class ComparisonChart {
public:
    static std::string svg(const ResultComparison& comparison);
    // The colour of the file at this place, the same in the legend and in every panel.
    static const char* colour(std::size_t file);
};
