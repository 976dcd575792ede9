#pragma once

#include "DemoTiming.h"
#include "results/ResultFile.h"

#include <optional>
#include <string>
#include <vector>

struct Game;
struct GameDriver;

// What a timed replay leaves in a result file: the run's context and one entry with every pass's time, the
// render mode and culling the passes drew in, their triangles, and whether every pass checked like the
// recording. Set it up before the timing, so that what it notes after each pass is not timed.
class TimedemoResults {
public:
    TimedemoResults(GameDriver& driver, RunContext context);
    TimedemoResults(const TimedemoResults&) = delete;
    TimedemoResults& operator=(const TimedemoResults&) = delete;

    // The file of the replay of `workload` whose passes `timing` timed, with their GPU and CPU times and
    // the timing's checks; `differs` says where the replay left the recording, empty when it did not.
    ResultFile file(const std::string& workload, const DemoTiming& timing, const std::string& differs) const;
    // What the one-line summary adds after its figures: the lows, the mean GPU and CPU time of a pass, the
    // conditions in brief and whether the timing checks held.
    static std::string summaryTail(const ResultFile& file);

private:
    void notePass(const Game& game);

    RunContext context;
    std::optional<int> mode;       // the render mode of every pass, while it stays one
    std::optional<bool> culling;   // the same for culling
    bool modeChanged = false;
    bool cullingChanged = false;
    double triangles = 0.0;        // summed over the passes
    std::size_t passes = 0;
};
