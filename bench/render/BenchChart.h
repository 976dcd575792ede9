#pragma once

#include "BenchOptions.h"
#include "BenchResults.h"
#include "MachineInfo.h"

#include <string>

// A hand-written SVG chart of one level: the median frame time of every render mode with culling on and
// off, the frame time along the camera path (or the demo's passes), and the scaling curves by extra
// monsters. Every path is one `<g class="series" data-mode="TOKEN">` group in each panel (TOKEN as --modes
// names it); the reference paths are drawn dashed.
class BenchChart {
public:
    static std::string svg(const LevelResults& level, const BenchOptions& options, const MachineInfo& machine);
    // The colour of a mode's series.
    static const char* colour(DrawPath mode);
};
