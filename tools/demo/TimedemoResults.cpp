/*
 * Gathers figures as the passes of a replay end and turns them into a result file with one entry.
 * The constructor hooks notePass in behind the driver's existing passEnded callback, so the totals
 * grow while the game runs. After the replay, file joins them with the times held by DemoTiming,
 * and summaryTail words the first entry of that file for the console.
 */
#include "TimedemoResults.h"

#include "app/Game.h"
#include "app/GameDriver.h"
#include "render/RenderMode.h"
#include "results/CurrentRenderer.h"
#include "results/FrameStatistics.h"
#include "results/ResultSummary.h"
#include "results/TextTable.h"

#include <numeric>
#include <utility>

TimedemoResults::TimedemoResults(GameDriver& driver, RunContext runContext) : context(std::move(runContext))
{
    // The callback already there runs first and is called unchecked, so one must be set before
    // this: an empty std::function throws. The driver keeps `this`, so the object must outlive the
    // passes.
    driver.passEnded = [this, ended = std::move(driver.passEnded)](const Game& game) {
        ended(game);
        notePass(game);
    };
}

void TimedemoResults::notePass(const Game& game)
{
    // The game's context is current while it runs: the renderer is read at the first pass.
    if (passes++ == 0)
        context.renderer = CurrentRenderer::facts();
    const int passMode = static_cast<int>(game.renderMode);
    // The flag sticks: modes 1, 3, 1 end on the first mode again but still count as changed. The
    // first pass has nothing to compare with.
    modeChanged = modeChanged || (mode && *mode != passMode);
    cullingChanged = cullingChanged || (culling && *culling != game.cullingEnabled);
    mode = passMode;
    culling = game.cullingEnabled;
    triangles += game.frameStats.triangles;
}

ResultFile TimedemoResults::file(const std::string& workload, const DemoTiming& timing,
                                 const std::string& differs) const
{
    const std::vector<double>& milliseconds = timing.milliseconds();
    ResultFile results;
    results.context = context;
    const TimingVerdict verdict = timing.verdict();
    results.context.timingChecked = true;
    results.context.timingTrusted = verdict.trusted;
    results.context.timingFailures = verdict.failures;
    ResultEntry entry;
    entry.workload = workload;
    entry.kind = "timedemo";
    if (mode && !modeChanged) {
        entry.path = std::to_string(*mode);
        entry.pathName = renderModeName(static_cast<RenderMode>(*mode));
        entry.pathLabel = entry.path + " " + entry.pathName;
    } else {
        // The demo's own F1 to F4 switched the mode on the way.
        entry.path = "recorded";
        entry.pathName = "as recorded";
        entry.pathLabel = "as recorded";
    }
    // True only when no pass drew without culling; a mixed run gives false, and a run without
    // passes gives true.
    entry.culling = culling.value_or(true) && !cullingChanged;
    entry.validation = differs.empty() ? "passed" : "failed";
    entry.validationDetail = differs.empty() ? "every pass checked like the recording" : differs;
    // The mean per pass: 9000 triangles over 3 passes give 3000. No passes give 0 instead of a
    // division by zero.
    entry.setFrames(milliseconds, passes > 0 ? triangles / static_cast<double>(passes) : 0.0, true);
    const std::vector<double>& cpu = timing.cpuMilliseconds();
    entry.cpuMsPerFrame =
        cpu.empty() ? 0.0 : std::accumulate(cpu.begin(), cpu.end(), 0.0) / static_cast<double>(cpu.size());
    entry.setGpuFrames(timing.gpuMilliseconds(), true);
    entry.findDisplayCap(milliseconds);
    results.entries.push_back(entry);
    results.noteDisplayCaps();
    return results;
}

std::string TimedemoResults::summaryTail(const ResultFile& file)
{
    // front() on an empty vector is undefined, so a file without entries adds nothing to the
    // summary.
    if (file.entries.empty())
        return "";
    const ResultEntry& entry = file.entries.front();
    const FrameStatistics& s = entry.frameMs;
    const std::string cpu = TextTable::number(entry.cpuMsPerFrame, 1);
    const std::string averages = entry.gpuMs ? "; GPU " + TextTable::number(entry.gpuMs->mean, 1) + " ms and CPU " +
                                                   cpu + " ms a frame on average"
                                             : "; CPU " + cpu + " ms a frame on average (no GPU times)";
    return ", 1 % low " + TextTable::number(s.low1PercentFps, 1) + " fps, 0.1 % low " +
           TextTable::number(s.low01PercentFps, 1) + " fps" + averages + ResultSummary(file).conditionsInBrief();
}
