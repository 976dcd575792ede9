#pragma once

#include "BenchOptions.h"
#include "BenchResults.h"
#include "MachineInfo.h"

#include <string>
#include <vector>

// The report of a whole run: machine and renderer and how the frames were timed, then per level the load
// figures, the validation, the timing checks and the tables; as terminal text or as Markdown for results.md.
// A run whose timing checks failed says so first.
class BenchReport {
public:
    BenchReport(const MachineInfo& machine, const BenchOptions& options, const std::vector<LevelResults>& levels,
                const RunTiming& timing);

    std::string text() const;
    std::string markdown() const;

    // "640 ms the first time, 175 ms median of the next 10, for 20 models; model memory ..."
    static std::string loadLine(const LevelResults& level);
    // "modes 1-4 and ref Indexed drew identical pixels in 16 frames; ref Shader: ..." and any mismatches.
    static std::string validationLine(const LevelResults& level);
    // "every frame until one pixel is read back after glFinish (0.041 ms alone); GPU times ...": how the
    // frames were timed and checked.
    static std::string timingLine(const RunTiming& timing);
    // "checks hold", or "NOT TO BE TRUSTED:" and each failed check on a line of its own after `prefix`.
    static std::string verdictText(const TimingVerdict& verdict, const std::string& prefix);
    // The memory each path holds for the level's models, as a table.
    static std::vector<std::vector<std::string>> memoryRows(const LevelResults& level,
                                                            const std::vector<DrawPath>& modes);

    // "1024x600 window; 120 measured frames after 15 warm-up frames per configuration; ..."
    static std::string settingsLine(const BenchOptions& options);

private:

    const MachineInfo& machine;
    const BenchOptions& options;
    const std::vector<LevelResults>& levels;
    const RunTiming& timing;
};
