#pragma once

#include "Anatomy.h"
#include "BenchOptions.h"
#include "BenchResults.h"
#include "MachineInfo.h"
#include "ResultTable.h"

#include <string>
#include <vector>

// The anatomies of a run as tables (terminal text or Markdown for anatomy.md), with how the frames were timed
// and each workload's timing checks, and as CSV.
class AnatomyReport {
public:
    AnatomyReport(const MachineInfo& machine, const BenchOptions& options, const std::vector<Anatomy>& anatomies,
                  const RunTiming& timing);

    std::string text() const;
    std::string markdown() const;
    // One row per part and workload, then the totals of each workload as parts named "(whole frame)",
    // "(rest)", "(sum of the parts)", "(limit)" and "(pass)".
    std::string csv() const;

    // One row per part, then the rest, the sum of the parts and the rest, the whole frame, the limit and the
    // pass as played.
    static ResultTable table(const Anatomy& anatomy);
    // "CastleLevel1, with the frame's savings: 120 frames, fragments counted in 30 of them"
    static std::string heading(const Anatomy& anatomy);

private:
    std::string settingsLine() const;

    const MachineInfo& machine;
    const BenchOptions& options;
    const std::vector<Anatomy>& anatomies;
    RunTiming timing;
};
