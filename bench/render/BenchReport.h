#pragma once

#include "BenchOptions.h"
#include "BenchResults.h"
#include "MachineInfo.h"

#include <string>
#include <vector>

// The report of a whole run: machine and renderer, then per level the load figures, the validation and
// the tables; as terminal text or as Markdown for results.md.
class BenchReport {
public:
    BenchReport(const MachineInfo& machine, const BenchOptions& options, const std::vector<LevelResults>& levels);

    std::string text() const;
    std::string markdown() const;

    // "640 ms the first time, 175 ms median of the next 10, for 20 models; model memory ..."
    static std::string loadLine(const LevelResults& level);
    // "modes 1-4 and ref Indexed drew identical pixels in 16 frames; ref Shader: ..." and any mismatches.
    static std::string validationLine(const LevelResults& level);
    // The memory each path holds for the level's models, as a table.
    static std::vector<std::vector<std::string>> memoryRows(const LevelResults& level,
                                                            const std::vector<DrawPath>& modes);

    // "1024x600 window; 120 measured frames after 15 warm-up frames per configuration; ..."
    static std::string settingsLine(const BenchOptions& options);

private:

    const MachineInfo& machine;
    const BenchOptions& options;
    const std::vector<LevelResults>& levels;
};
