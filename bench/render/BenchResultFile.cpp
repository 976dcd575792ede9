/*
 * Turns the results of a bench run into the entries of a result file. A level with measured runs
 * gives an entry per run with its frames; a loaded level without runs gives entries without frames
 * for mode 1 and the paths compared with it. Both kinds start in configurationEntry, which asks
 * validationOf how the path fared with that culling. The timing verdicts of the levels are joined
 * into the context last. Failed replays are found by how their text begins, so the labels here
 * must match those BenchRunner writes.
 */
#include "BenchResultFile.h"

#include "BenchReport.h"
#include "RunSummary.h"

#include <algorithm>

namespace {

std::string cullingLabel(bool culling)
{
    return culling ? "culling on" : "culling off";
}

// A demo's configurations are Modes runs as well, so the demo flag has to be asked first, or its
// entries would be called "walk".
std::string kindOf(const LevelResults& level, const Configuration& configuration)
{
    if (level.demo)
        return "demo";
    return configuration.run == Configuration::Run::Scaling ? "scaling" : "walk";
}

// Null for a path that was not compared. That includes mode 1, whose pictures are stored as
// references without a comparison of their own.
const PathComparison* comparisonOf(const ValidationResult& validation, DrawPath path)
{
    for (const PathComparison& compared : validation.paths)
        if (compared.mode == path)
            return &compared;
    return nullptr;
}

// Frames within the tolerance count as differing too, so a path that passed can read "3 of 32
// frames differ from mode 1, at most 40 pixels". The figures cover both culling settings together.
std::string comparedInWords(const PathComparison& p)
{
    if (p.framesDiffering == 0)
        return "identical pixels in " + std::to_string(p.frames) + " frames";
    return std::to_string(p.framesDiffering) + " of " + std::to_string(p.frames) +
           " frames differ from mode 1, at most " + std::to_string(p.mostPixels) +
           " pixels, channel difference at most " + std::to_string(p.largestDifference) + " (allowed " +
           std::to_string(p.allowed.pixels) + " pixels, " + std::to_string(p.allowed.channel) + ")";
}

// A replay of the path and culling that did not play like the recording, or null.
const std::string* failedReplay(const ValidationResult& validation, DrawPath path, bool culling)
{
    const std::string prefix = pathLabel(path) + ", " + cullingLabel(culling) + ": ";
    // rfind with position 0 can match at the start alone, so this is a "starts with" test.
    for (const std::string& failure : validation.failures)
        if (failure.rfind(prefix, 0) == 0)
            return &failure;
    return nullptr;
}

// The timing checks of every measured run, when any run was measured.
void noteTiming(RunContext& context, const std::vector<LevelResults>& levels)
{
    TimingVerdict all;
    bool measured = false;
    for (const LevelResults& level : levels) {
        measured = measured || !level.runs.empty();
        all.add(level.timing);
    }
    // Keeps a run that only validated apart from one whose timing checks really had frames to
    // judge.
    context.timingChecked = measured;
    context.timingTrusted = all.trusted;
    context.timingFailures = all.failures;
}

ResultEntry configurationEntry(const LevelResults& level, const Configuration& configuration)
{
    ResultEntry entry;
    entry.workload = level.name;
    entry.kind = kindOf(level, configuration);
    entry.path = pathToken(configuration.mode);
    entry.pathName = pathName(configuration.mode);
    entry.pathLabel = pathLabel(configuration.mode);
    entry.drawsFigures = drawsFigures(configuration.mode);
    entry.culling = configuration.culling;
    entry.extraMonsters = configuration.extraMonsters;
    entry.monsters = level.levelMonsters + configuration.extraMonsters;
    // The validation is looked up by path and culling alone, so a scaling entry would otherwise
    // borrow the walk's outcome for frames with other monsters in them.
    if (entry.kind == "scaling") {
        entry.validation = "not compared";
        entry.validationDetail = "the scaling run's frames are not compared; the walk's are";
    } else {
        entry.validation = BenchResultFile::validationOf(level, configuration.mode, configuration.culling,
                                                         entry.validationDetail);
    }
    // The memory figures are measured for levels and not for demos.
    if (!level.demo)
        entry.memory = level.memory.heldBy(configuration.mode);
    return entry;
}

} // namespace

// The order of the tests decides: a failed replay outranks pixel findings, and a mismatch outranks
// the comparison, whose totals do not tell the cullings apart. A path can therefore fail with
// culling on and pass with it off.
std::string BenchResultFile::validationOf(const LevelResults& level, DrawPath path, bool culling, std::string& detail)
{
    const ValidationResult& v = level.validation;
    detail.clear();
    if (!v.ran)
        return "not run";
    if (const std::string* failure = failedReplay(v, path, culling)) {
        detail = *failure;
        return "failed";
    }
    for (const PixelMismatch& m : v.mismatches) {
        if (m.mode == path && m.culling == culling) {
            detail = "frame " + std::to_string(m.frame) + " differs from mode 1 in " +
                     std::to_string(m.differingPixels) + " pixels, by up to " + std::to_string(m.largestDifference);
            return "failed";
        }
    }
    // Asked after the failures, because mode 1's own replay can differ from the recording too.
    if (path == DrawPath::Immediate) {
        detail = "the pictures every other path is compared with";
        return "reference";
    }
    const PathComparison* compared = comparisonOf(v, path);
    if (compared == nullptr) {
        detail = drawsFigures(path) ? "" : "draws no figures";
        return "not compared";
    }
    detail = comparedInWords(*compared);
    return "passed";
}

ResultEntry BenchResultFile::entryOf(const LevelResults& level, const MeasuredRun& run)
{
    ResultEntry entry = configurationEntry(level, run.configuration);
    entry.monsters = run.monsters;
    const RunSummary summary = RunSummary::of(run, nullptr);
    std::vector<double> milliseconds;
    std::vector<double> gpu;
    for (const FrameTiming& frame : run.frames) {
        milliseconds.push_back(frame.milliseconds);
        // Pushed even when the frame has no GPU time (negative), so that both lists keep the same
        // index for a frame.
        gpu.push_back(frame.gpuMilliseconds);
    }
    entry.setFrames(milliseconds, summary.trianglesPerFrame, true);
    entry.setGpuFrames(gpu, true);
    entry.cpuMsPerFrame = summary.cpuMilliseconds;
    return entry;
}

std::string BenchResultFile::settingsOf(const BenchOptions& options, const std::vector<LevelResults>& levels)
{
    std::string text = BenchReport::settingsLine(options);
    for (const LevelResults& level : levels)
        if (level.demo)
            text += "; demo " + level.name + ": " + std::to_string(level.demoPasses) + " of " +
                    std::to_string(level.demoRecorded) + " passes in " + std::to_string(level.demoRounds) +
                    (level.demoRounds == 1 ? " round" : " rounds");
    return text;
}

ResultFile BenchResultFile::of(const RunContext& context, const BenchOptions& options,
                               const std::vector<LevelResults>& levels)
{
    ResultFile file;
    file.context = context;
    file.context.settings = settingsOf(options, levels);
    for (const LevelResults& level : levels) {
        for (const MeasuredRun& run : level.runs)
            file.entries.push_back(entryOf(level, run));
        // Without runs, a level that did not load gives no entry at all.
        if (!level.runs.empty() || !level.loaded)
            continue;
        // Validated only: mode 1 and the paths compared with it, without frames.
        std::vector<DrawPath> paths{DrawPath::Immediate};
        for (const PathComparison& compared : level.validation.paths)
            paths.push_back(compared.mode);
        // With three compared paths and both cullings this makes (1 + 3) * 2 = 8 entries. Without
        // validation mode 1 alone is left, marked "not run".
        for (bool culling : options.culling)
            for (DrawPath path : paths)
                file.entries.push_back(configurationEntry(level, Configuration{Configuration::Run::Modes, path, culling, 0}));
    }
    noteTiming(file.context, levels);
    file.noteDisplayCaps();
    return file;
}
