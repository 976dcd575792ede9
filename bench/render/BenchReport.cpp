#include "BenchReport.h"

#include "ResultTable.h"
#include "RunSummary.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace {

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
    const std::string file = fullPath ? level.path : std::filesystem::path(level.path).filename().string();
    return level.name + " (" + file + "): " + std::to_string(level.levelMonsters) +
           " monsters; the walk follows " + std::to_string(c.cells()) + " free cells from (" +
           std::to_string(c.from.row) + ", " + std::to_string(c.from.col) + ") to (" + std::to_string(c.to.row) +
           ", " + std::to_string(c.to.col) + ")";
}

} // namespace

BenchReport::BenchReport(const MachineInfo& info, const BenchOptions& benchOptions,
                         const std::vector<LevelResults>& results)
    : machine(info), options(benchOptions), levels(results)
{
}

std::string BenchReport::loadLine(const LevelResults& level)
{
    const LoadFigures& f = level.firstLoad;
    std::string line = milliseconds(f.milliseconds) + " the first time";
    if (level.loadMilliseconds.size() > 1) {
        const std::vector<double> later(level.loadMilliseconds.begin() + 1, level.loadMilliseconds.end());
        line += ", " + milliseconds(RunSummary::median(later)) + " median of the next " +
                std::to_string(later.size());
    }
    line += ", for " + std::to_string(f.models) + " models; model memory " +
            mebibytes(static_cast<double>(f.modelBytes)) + " + buffer objects " +
            mebibytes(static_cast<double>(f.objects.bufferBytes)) + " = " +
            mebibytes(static_cast<double>(f.modelBytes) + static_cast<double>(f.objects.bufferBytes)) + "; " +
            std::to_string(f.objects.textures) + " textures, " + std::to_string(f.objects.displayLists) +
            " display lists, " + std::to_string(f.objects.buffers) + " buffers";
    return line;
}

std::string BenchReport::validationLine(const LevelResults& level)
{
    const ValidationResult& v = level.validation;
    if (!v.ran)
        return "not run";
    if (v.passed())
        return "modes 1-4 drew identical pixels in " + std::to_string(v.framesCompared) + " frames";
    std::string line = "MISMATCH in " + std::to_string(v.mismatches.size()) + " frame(s):";
    for (const PixelMismatch& m : v.mismatches) {
        line += "\n    frame " + std::to_string(m.frame) + ", culling " + (m.culling ? "on" : "off") + ": mode " +
                Configuration::modeLabel(m.mode) + " differs from mode 1 in " + std::to_string(m.differingPixels) +
                " pixels, first at (" + std::to_string(m.firstX) + ", " + std::to_string(m.firstY) + ")";
        if (!m.picture.empty())
            line += ", see " + m.picture;
    }
    return line;
}

std::string BenchReport::settingsLine() const
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "%dx%d window; %d measured frames after %d warm-up frames per configuration; game clock %.4f s "
                  "per frame; seed %u",
                  options.width, options.height, options.frames, options.warmup, BenchScene::FrameStep,
                  options.seed);
    return text;
}

std::string BenchReport::text() const
{
    std::string out = "Machine:  " + machine.cpu + ", " + std::to_string(machine.cores) + " cores" +
                      (machine.memory.empty() ? "" : ", " + machine.memory) + "\n";
    out += "Renderer: " + machine.glRenderer + "; OpenGL " + machine.glVersion + " (" + machine.glVendor + ")\n";
    out += "Drawn on: " + machine.display + "; " + settingsLine() + "\n";
    for (const LevelResults& level : levels) {
        out += "\n";
        if (!level.loaded) {
            out += level.name + " (" + level.path + "): FAILED TO LOAD; the game's console said:\n";
            std::istringstream console(level.loadError);
            for (std::string line; std::getline(console, line);)
                if (!line.empty())
                    out += "    " + line + "\n";
            continue;
        }
        out += levelHeading(level, true) + "\n";
        out += "  load:       " + loadLine(level) + "\n";
        out += "  validation: " + validationLine(level) + "\n";
        const ResultTable modes = ResultTable::modeRuns(level, options.culling, options.modes);
        if (!modes.empty())
            out += "\n" + modes.text("  ");
        const ResultTable scaling = ResultTable::scalingRuns(level, options.scaling, options.modes);
        if (!scaling.empty())
            out += "\n  Scaling with extra monsters, culling off:\n" + scaling.text("  ");
    }
    return out;
}

std::string BenchReport::markdown() const
{
    std::string out = "Machine: " + machine.cpu + ", " + std::to_string(machine.cores) + " cores" +
                      (machine.memory.empty() ? "" : ", " + machine.memory) + "  \n";
    out += "Renderer: `" + machine.glRenderer + "`, OpenGL `" + machine.glVersion + "`  \n";
    out += "Drawn on " + machine.display + "; " + settingsLine() + "\n";
    for (const LevelResults& level : levels) {
        out += "\n### " + level.name + "\n\n";
        if (!level.loaded) {
            out += "Failed to load `" + level.path + "`.\n";
            continue;
        }
        out += levelHeading(level, false) + ".  \n";
        out += "Load: " + loadLine(level) + ".  \n";
        out += "Validation: " + validationLine(level) + ".\n";
        const ResultTable modes = ResultTable::modeRuns(level, options.culling, options.modes);
        if (!modes.empty())
            out += "\n" + modes.markdown();
        const ResultTable scaling = ResultTable::scalingRuns(level, options.scaling, options.modes);
        if (!scaling.empty())
            out += "\nScaling with extra monsters, culling off:\n\n" + scaling.markdown();
    }
    return out;
}
