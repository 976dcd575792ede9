#pragma once

#include "Anatomy.h"

#include <string>
#include <vector>

// A hand-written SVG chart of frame anatomies: one horizontal bar per workload (and savings setting),
// stacked from its parts' times in the order the frame draws them and the rest of the frame's work, with a
// mark at the whole frame's time
// and a dashed one at the limit; a legend of every part below, wrapped into as many rows as it needs.
class AnatomyChart {
public:
    // `machine` and `settings` are printed under the title.
    static std::string svg(const std::vector<Anatomy>& anatomies, const std::string& machine,
                           const std::string& settings);
    // The height the legend of these part names takes: it wraps within the chart's width.
    static double legendHeight(const std::vector<std::string>& names);
};
