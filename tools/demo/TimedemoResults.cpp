#include "TimedemoResults.h"

#include "app/Game.h"
#include "app/GameDriver.h"
#include "render/RenderMode.h"
#include "results/CurrentRenderer.h"
#include "results/FrameStatistics.h"
#include "results/ResultSummary.h"
#include "results/TextTable.h"

#include <utility>

TimedemoResults::TimedemoResults(GameDriver& driver, RunContext runContext) : context(std::move(runContext))
{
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
    modeChanged = modeChanged || (mode && *mode != passMode);
    cullingChanged = cullingChanged || (culling && *culling != game.cullingEnabled);
    mode = passMode;
    culling = game.cullingEnabled;
    triangles += game.frameStats.triangles;
}

ResultFile TimedemoResults::file(const std::string& workload, const std::vector<double>& milliseconds,
                                 const std::string& differs) const
{
    ResultFile results;
    results.context = context;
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
    entry.culling = culling.value_or(true) && !cullingChanged;
    entry.validation = differs.empty() ? "passed" : "failed";
    entry.validationDetail = differs.empty() ? "every pass checked like the recording" : differs;
    entry.setFrames(milliseconds, passes > 0 ? triangles / static_cast<double>(passes) : 0.0, true);
    entry.findDisplayCap(milliseconds);
    results.entries.push_back(entry);
    results.noteDisplayCaps();
    return results;
}

std::string TimedemoResults::summaryTail(const ResultFile& file)
{
    if (file.entries.empty())
        return "";
    const FrameStatistics& s = file.entries.front().frameMs;
    return ", 1 % low " + TextTable::number(s.low1PercentFps, 1) + " fps, 0.1 % low " +
           TextTable::number(s.low01PercentFps, 1) + " fps" + ResultSummary(file).conditionsInBrief();
}
