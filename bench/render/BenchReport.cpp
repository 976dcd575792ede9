/*
 * Puts the results of a run into words twice: as plain text for the terminal and as Markdown to be
 * pasted elsewhere. text() and markdown() walk the levels in the same order and share the helpers
 * that word the load, validation, timing and settings lines, so a change in a helper shows in
 * both. A level that failed to load gets its error and nothing more. Tables are built per level
 * and left out when empty. If the timing checks failed for one level, a warning stands above all
 * the figures.
 */
#include "BenchReport.h"

#include "ResultTable.h"
#include "RunSummary.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace {

// 1572864 bytes give `1.5 MiB`; snprintf cuts a longer text to the buffer and does not overrun it.
std::string mebibytes(double bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", bytes / (1024.0 * 1024.0));
    return text;
}

std::string milliseconds(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0f ms", value);
    return text;
}

// The level and where its file is: the whole path on the terminal, the file name in results.md, which is
// meant to be pasted elsewhere.
std::string levelHeading(const LevelResults& level, bool fullPath)
{
    const Corridor& c = level.corridor;
    // The path is taken and returned as UTF-8, so a file name with other than ASCII letters comes
    // through on Windows too.
    const std::string file = fullPath ? level.path : std::filesystem::u8path(level.path).filename().u8string();
    if (level.demo)
        return level.name + " (" + file + "): a demo of " + std::to_string(level.demoRecorded) + " passes, " +
               std::to_string(level.demoPasses) + " of them replayed whole per configuration, one after the other" +
               (level.demoRounds > 1 ? ", in " + std::to_string(level.demoRounds) +
                                           " rounds of alternating order; a pass's time is the median of its rounds"
                                     : std::string());
    return level.name + " (" + file + "): " + std::to_string(level.levelMonsters) +
           " monsters; the walk follows " + std::to_string(c.cells()) + " free cells from (" +
           std::to_string(c.from.row) + ", " + std::to_string(c.from.col) + ") to (" + std::to_string(c.to.row) +
           ", " + std::to_string(c.to.col) + ")";
}

// A demo gets a table without header or rows, which both reports leave out through empty(). The
// five titles must stay in the order of the cells in BenchReport::memoryRows.
ResultTable memoryTable(const LevelResults& level, const std::vector<DrawPath>& modes)
{
    ResultTable table;
    if (level.demo)
        return table;
    table.header = {"mode", "CPU meshes", "buffer objects", "display lists (est.)", "total"};
    table.rows = BenchReport::memoryRows(level, modes);
    return table;
}

// "modes 1-4 and ref Indexed": mode 1 and the paths that drew exactly its pixels.
std::string samePaths(const std::vector<DrawPath>& identical)
{
    const auto has = [&](DrawPath p) { return std::find(identical.begin(), identical.end(), p) != identical.end(); };
    // The short form needs all three of these paths. With vertex arrays and display lists but no
    // buffer objects in the list, each is named alone: `mode 1, mode 2 and mode 4`.
    const bool firstFour = has(DrawPath::DrawArrays) && has(DrawPath::DrawArraysAndVBO) && has(DrawPath::DisplayLists);
    std::vector<std::string> names{firstFour ? "modes 1-4" : "mode 1"};
    // Skips the paths that `modes 1-4` already covers by their enum value, so those four have to
    // keep values up to 4 and the others have to lie above.
    for (DrawPath p : identical)
        if (!(firstFour && static_cast<int>(p) <= 4))
            names.push_back(isReferencePath(p) ? pathLabel(p) : "mode " + pathToken(p));
    std::string text = names.front();
    for (std::size_t i = 1; i < names.size(); ++i)
        text += (i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

} // namespace

BenchReport::BenchReport(const MachineInfo& info, const BenchOptions& benchOptions,
                         const std::vector<LevelResults>& results, const RunTiming& runTiming)
    : machine(info), options(benchOptions), levels(results), timing(runTiming)
{
}

std::string BenchReport::timingLine(const RunTiming& t)
{
    // The values go through varargs, so each must match its conversion in type and order; the two
    // TimingChecks constants have to be floating-point for %.0f.
    char text[400];
    std::snprintf(text, sizeof text,
                  "every frame until one pixel is read back after glFinish (%.4f ms alone); %s; checked: no frame "
                  "under %.4f ms%s, mean at most %.0f times the median or %.0f ms above it, GPU time within the "
                  "frame",
                  t.readbackMilliseconds,
                  t.gpuOffered ? "GPU times from GL_TIME_ELAPSED queries" : "no GPU times (no timer queries)",
                  t.floorMilliseconds, t.floorGiven ? " (--frame-floor)" : "", TimingChecks::MeanOverMedian,
                  TimingChecks::SpreadSlackMilliseconds);
    return text;
}

// prefix opens the line of each failure and suits the target: text() passes four spaces, while
// markdown() passes `- `, which turns the failures into list items.
std::string BenchReport::verdictText(const TimingVerdict& verdict, const std::string& prefix)
{
    if (verdict.trusted)
        return "checks hold";
    std::string text = "NOT TO BE TRUSTED:";
    for (const std::string& line : verdict.failures)
        text += "\n" + prefix + line;
    return text;
}

namespace {

// Asks the verdict of each level, including one that failed to load; an empty list counts as
// trusted.
bool everyTimingTrusted(const std::vector<LevelResults>& levels)
{
    for (const LevelResults& level : levels)
        if (!level.timing.trusted)
            return false;
    return true;
}

const char* const Untrusted = "TIMING CHECKS FAILED: these figures are not to be trusted (see each timing line)";

} // namespace

std::string BenchReport::loadLine(const LevelResults& level)
{
    const LoadFigures& f = level.firstLoad;
    std::string line = milliseconds(f.milliseconds) + " the first time";
    // The first entry is the first load, told above, so the median covers the rest. With firstLoad
    // at 900 ms and times of 900, 300, 320 and 310, the line reads `900 ms the first time, 310 ms
    // median of the next 3`. The size test keeps begin() + 1 valid and the median from being asked
    // of nothing.
    if (level.loadMilliseconds.size() > 1) {
        const std::vector<double> later(level.loadMilliseconds.begin() + 1, level.loadMilliseconds.end());
        line += ", " + milliseconds(RunSummary::median(later)) + " median of the next " +
                std::to_string(later.size());
    }
    // The sum is rounded on its own, so it can differ from the printed parts in the last digit:
    // 1.04 and 1.04 MiB print as `1.0 MiB + 1.0 MiB = 2.1 MiB`.
    line += ", for " + std::to_string(f.models) + " models; model memory " +
            mebibytes(static_cast<double>(f.modelBytes)) + " + buffer objects " +
            mebibytes(static_cast<double>(f.objects.bufferBytes)) + " = " +
            mebibytes(static_cast<double>(f.modelBytes) + static_cast<double>(f.objects.bufferBytes)) + "; " +
            std::to_string(f.objects.textures) + " textures, " + std::to_string(f.objects.displayLists) +
            " display lists, " + std::to_string(f.objects.buffers) + " buffers";
    return line;
}

// Sorts the compared paths into those without a differing frame, named together, and the others,
// each with its figures and what it was allowed. A path that differs does not by itself make the
// line a failure; passed() decides that.
std::string BenchReport::validationLine(const LevelResults& level)
{
    const ValidationResult& v = level.validation;
    if (!v.ran)
        return "not run";
    std::vector<DrawPath> identical;
    std::string others;
    for (const PathComparison& p : v.paths) {
        if (p.framesDiffering == 0) {
            identical.push_back(p.mode);
            continue;
        }
        others += "; " + pathLabel(p.mode) + ": " + std::to_string(p.framesDiffering) + " of " +
                  std::to_string(p.frames) + " frames differ from mode 1, at most " + std::to_string(p.mostPixels) +
                  " pixels, channel difference at most " + std::to_string(p.largestDifference) + " (allowed " +
                  std::to_string(p.allowed.pixels) + " pixels, " + std::to_string(p.allowed.channel) + ")";
    }
    // Each entry in others brings its own leading `; `, so it can follow either opening. samePaths
    // is not called with an empty list, for which it would name mode 1 alone.
    std::string line = !identical.empty() ? samePaths(identical) + " drew identical pixels in " +
                                                std::to_string(v.framesCompared) + " frames" + others
                                          : "compared " + std::to_string(v.framesCompared) + " frames" + others;
    if (v.passed())
        return line;
    line += "\n    FAILED:";
    for (const std::string& failure : v.failures)
        line += "\n    " + failure;
    // Single mismatches are listed only after a failed validation, each with its picture if one
    // was named.
    for (const PixelMismatch& m : v.mismatches) {
        line += "\n    frame " + std::to_string(m.frame) + ", culling " + (m.culling ? "on" : "off") + ": " +
                Configuration::modeLabel(m.mode) + " differs from mode 1 in " + std::to_string(m.differingPixels) +
                " pixels, by up to " + std::to_string(m.largestDifference) + " in a channel";
        if (!m.picture.empty())
            line += ", see " + m.picture;
    }
    return line;
}

std::vector<std::vector<std::string>> BenchReport::memoryRows(const LevelResults& level,
                                                              const std::vector<DrawPath>& modes)
{
    std::vector<std::vector<std::string>> rows;
    for (DrawPath mode : modes) {
        const PathMemoryBytes held = level.memory.heldBy(mode);
        // A part that holds nothing shows as `-`, while the total is always a figure, `0.0 MiB`
        // for a path that holds nothing at all.
        const auto cell = [](std::uint64_t bytes) {
            return bytes == 0 ? std::string("-") : mebibytes(static_cast<double>(bytes));
        };
        rows.push_back({Configuration::modeLabel(mode), cell(held.cpuMeshes), cell(held.bufferObjects),
                        cell(held.displayLists), mebibytes(static_cast<double>(held.total()))});
    }
    return rows;
}

std::string BenchReport::settingsLine(const BenchOptions& options)
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "%dx%d window; %d measured frames after %d warm-up frames per configuration; game clock %.4f s "
                  "per frame; seed %u",
                  options.width, options.height, options.frames, options.warmup, BenchScene::FrameStep,
                  options.seed);
    return text;
}

// Each block opens with its own line break, so a block left out leaves no gap behind. The heading
// carries the full path here.
std::string BenchReport::text() const
{
    std::string out = "Machine:  " + machine.cpu + ", " + std::to_string(machine.cores) + " cores" +
                      (machine.memory.empty() ? "" : ", " + machine.memory) + "\n";
    out += "Renderer: " + machine.glRenderer + "; OpenGL " + machine.glVersion + " (" + machine.glVendor + ")\n";
    out += "Drawn on: " + machine.display + "; " + settingsLine(options) + "\n";
    out += "Timing:   " + timingLine(timing) + "\n";
    if (!everyTimingTrusted(levels))
        out += std::string(Untrusted) + "\n";
    for (const LevelResults& level : levels) {
        out += "\n";
        if (!level.loaded) {
            out += level.name + " (" + level.path + "): FAILED TO LOAD; the game's console said:\n";
            // The console text may have several lines; each is indented under the level and blank
            // ones are dropped.
            std::istringstream console(level.loadError);
            for (std::string line; std::getline(console, line);)
                if (!line.empty())
                    out += "    " + line + "\n";
            continue;
        }
        out += levelHeading(level, true) + "\n";
        out += "  load:       " + loadLine(level) + "\n";
        out += "  validation: " + validationLine(level) + "\n";
        if (!level.runs.empty())
            out += "  timing:     " + verdictText(level.timing, "    ") + "\n";
        const ResultTable memory = memoryTable(level, options.modes);
        if (!memory.empty())
            out += "\n  Memory per path for the level's models:\n" + memory.text("  ");
        const ResultTable modes = ResultTable::modeRuns(level, options.culling, options.modes);
        if (!modes.empty())
            out += "\n" + modes.text("  ");
        // Scaling runs belong to the walk through a level, so a demo gets an empty table, which
        // the test below skips.
        const ResultTable scaling = level.demo ? ResultTable{}
                                               : ResultTable::scalingRuns(level, options.scaling, options.modes);
        if (!scaling.empty())
            out += "\n  Scaling with extra monsters, culling off:\n" + scaling.text("  ");
    }
    return out;
}

std::string BenchReport::markdown() const
{
    std::string out = everyTimingTrusted(levels) ? "" : "**" + std::string(Untrusted) + ".**\n\n";
    // Two spaces before the line break force a new line in Markdown; without them the machine,
    // renderer and timing lines would run together into one paragraph.
    out += "Machine: " + machine.cpu + ", " + std::to_string(machine.cores) + " cores" +
           (machine.memory.empty() ? "" : ", " + machine.memory) + "  \n";
    out += "Renderer: `" + machine.glRenderer + "`, OpenGL `" + machine.glVersion + "`  \n";
    out += "Drawn on " + machine.display + "; " + settingsLine(options) + "  \n";
    out += "Timing: " + timingLine(timing) + "\n";
    for (const LevelResults& level : levels) {
        out += "\n### " + level.name + "\n\n";
        if (!level.loaded) {
            out += "Failed to load `" + level.path + "`.\n";
            continue;
        }
        out += levelHeading(level, false) + ".  \n";
        out += "Load: " + loadLine(level) + ".  \n";
        out += "Validation: " + validationLine(level) + ".";
        // Validation ends its line plainly when no timing follows, and with a forced break when it
        // does. A level without runs has no verdict to show.
        out += level.runs.empty() ? "\n" : "  \nTiming: " + verdictText(level.timing, "- ") + ".\n";
        const ResultTable memory = memoryTable(level, options.modes);
        // The empty line ahead of the table ends the paragraph before it, so that Markdown reads
        // the rows as a table and not as running text.
        if (!memory.empty())
            out += "\nMemory per path for the level's models:\n\n" + memory.markdown();
        const ResultTable modes = ResultTable::modeRuns(level, options.culling, options.modes);
        if (!modes.empty())
            out += "\n" + modes.markdown();
        const ResultTable scaling = level.demo ? ResultTable{}
                                               : ResultTable::scalingRuns(level, options.scaling, options.modes);
        if (!scaling.empty())
            out += "\nScaling with extra monsters, culling off:\n\n" + scaling.markdown();
    }
    return out;
}
