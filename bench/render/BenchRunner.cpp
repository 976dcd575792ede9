/*
 * Draws levels and demos in the configurations asked for, times the frames and compares their
 * pixels with mode 1's. A level is loaded a few times for its load figures, measured for memory,
 * validated one scene at a time, and then timed with the scenes of a group drawing in turn. A demo
 * is replayed whole per configuration and round, and its rounds are merged into medians. Results
 * gather in a LevelResults, whose loaded flag stops the later steps of a level. Comparisons depend
 * on mode 1 being drawn first, since its pictures become the references. The anatomy functions at
 * the end take frames apart in a window, using the first mode and culling of the options.
 */
#include "BenchRunner.h"

#include "DemoReplay.h"
#include "FrameAnatomy.h"
#include "ProgressBar.h"
#include "RunSummary.h"
#include "demo/DemoFile.h"
#include "pictures/PictureDifference.h"
#include "pictures/PictureFile.h"
#include "pictures/Screenshot.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Part of the text of a failed replay, which BenchResultFile looks up by its beginning; its own
// copy of these words must stay the same.
std::string cullingLabel(bool culling)
{
    return culling ? "culling on" : "culling off";
}

constexpr int ProbeLoads = 3; // loads before anything is drawn, for the load figures

// The shader lights and transforms each vertex with other rounding than llvmpipe's fixed function: a few
// dozen pixels of the figures come out a level apart, and a few where a depth tie inside a figure falls the
// other way show another triangle's texel, by any amount. So the count is bounded, not the difference.
const Tolerance ShaderTolerance{100, 255};
// Real game frames: where a pool mirrors a figure, llvmpipe rasterizes the small mirrored figure with other
// rounding from mode to mode. Mostly that puts a few dozen pixels one level apart, but on a finely textured
// figure it picks neighbouring texels, by any amount: 383 pixels of frame 713 of the shipped demo, by up to
// 53. So the count is bounded (BenchOptions::mirrorPixels), not the difference; a missing or wrong figure
// changes thousands of pixels.
constexpr int MirrorChannel = 255;

// The path frame drawn as frame k of a run: warm-up frames replay the start of the path.
int pathFrame(int k, int warmup, int frames)
{
    // With 15 warm-up frames and 120 measured ones, k = 0 to 14 give poses 0 to 14, k = 15 starts
    // again at 0 and k = 134 gives 119. The modulo keeps a warm-up longer than the path inside it.
    return k < warmup ? k % frames : k - warmup;
}

bool contains(const std::vector<DrawPath>& paths, DrawPath path)
{
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

// `count` passes (from 0) spread evenly over `passes`, the last one among them.
std::vector<std::size_t> spreadPasses(std::size_t passes, int count)
{
    std::vector<std::size_t> chosen;
    const auto n = static_cast<std::size_t>(count);
    for (std::size_t k = 0; k < n && passes > 0; ++k) {
        // For 100 passes and a count of 4 this gives 25, 50, 75 and 100, so passes 24, 49, 74 and
        // 99 are chosen. For 3 passes and a count of 5 it gives 0, 1, 1, 2, 3; the test below
        // drops the zero and the repeat, leaving 0, 1, 2 in rising order.
        const std::size_t pass = (k + 1) * passes / n;
        if (pass > 0 && (chosen.empty() || pass - 1 > chosen.back()))
            chosen.push_back(pass - 1);
    }
    return chosen;
}

// Mode 1 first: every other path is compared with its pictures.
std::vector<DrawPath> immediateFirst(std::vector<DrawPath> paths)
{
    // Stable, so the other paths keep the order they were given in. Without mode 1 in the list
    // nothing moves, and checkPicture then has no references to compare with.
    std::stable_partition(paths.begin(), paths.end(), [](DrawPath p) { return p == DrawPath::Immediate; });
    return paths;
}

// The configuration a measured run's timing lines name.
std::string runLabel(const std::string& level, const Configuration& c)
{
    // A scaling run is named by its extra monsters instead of its culling, because runLevel
    // measures those without culling.
    return level + ", " + Configuration::modeLabel(c.mode) + ", " +
           (c.run == Configuration::Run::Scaling ? std::to_string(c.extraMonsters) + " extra monsters"
                                                 : cullingLabel(c.culling));
}

// Saves a picture as `stem` with the system's picture extension (PictureFile); the stem is UTF-8 text.
bool savePicture(const std::string& stem, const Screenshot& picture)
{
    // An empty text from write counts as success.
    return PictureFile::write(std::filesystem::u8path(stem + "." + PictureFile::extension()), picture).empty();
}

} // namespace

// One timer serves the scenes and replays of this runner. It is built from the GL context current
// here, so the context has to exist before the runner does.
BenchRunner::BenchRunner(const BenchOptions& benchOptions, const std::string& folder, ProgressBar& bar)
    : options(benchOptions), outputFolder(folder), progress(bar),
      timer(std::make_unique<FrameTimer>(FrameTimer::currentContext()))
{
}

double BenchRunner::frameFloor() const
{
    // A floor of 0 or less in the options counts as not given, and the measured readback takes its
    // place.
    return options.frameFloor > 0.0 ? options.frameFloor : timer->readbackMilliseconds();
}

RunTiming BenchRunner::timing() const
{
    RunTiming timing;
    timing.readbackMilliseconds = timer->readbackMilliseconds();
    timing.floorMilliseconds = frameFloor();
    timing.floorGiven = options.frameFloor > 0.0;
    timing.gpuOffered = timer->gpuOffered();
    return timing;
}

TimingVerdict BenchRunner::checkTiming(const std::string& what, const std::vector<FrameTiming>& frames) const
{
    // Uses the same frameFloor() that timing() reports, so the report names the floor the frames
    // were really held to.
    return TimingChecks::of(what, wallTimesOf(frames), gpuTimesOf(frames), frameFloor());
}

std::vector<DrawPath> BenchRunner::comparedPaths(const BenchOptions& o)
{
    // Modes 1 to 4 are compared even when they are not among the modes to measure; the reference
    // paths join when asked for. Immediate has to stay first, because validate() takes its
    // references from the first path.
    std::vector<DrawPath> paths{DrawPath::Immediate, DrawPath::DrawArrays, DrawPath::DrawArraysAndVBO,
                                DrawPath::DisplayLists};
    for (DrawPath reference : {DrawPath::Indexed, DrawPath::Shader})
        if (contains(o.modes, reference))
            paths.push_back(reference);
    return paths;
}

Tolerance BenchRunner::walkTolerance(DrawPath path)
{
    // A default Tolerance allows 0 pixels, so paths other than Shader must match mode 1 exactly on
    // the walk.
    return path == DrawPath::Shader ? ShaderTolerance : Tolerance{};
}

Tolerance BenchRunner::demoTolerance(DrawPath path, int mirrorPixels)
{
    const Tolerance walk = walkTolerance(path);
    // With mirrorPixels at 0 a demo is held to the walk's tolerance. With 500, Indexed may change
    // 500 pixels and Shader 100 + 500 = 600, each by up to 255 in a channel.
    if (mirrorPixels == 0)
        return walk;
    return Tolerance{walk.pixels + mirrorPixels, std::max(walk.channel, MirrorChannel)};
}

// Must count what validate() and measure() draw, as they advance the progress bar once per frame.
// With 4 modes, 4 compared paths, both cullings, 16 validated frames and 15 + 120 measured ones,
// it is 4 * 16 * 2 = 128 plus 4 * 2 * 135 = 1080. A scaling count of 50 adds 4 * 135 = 540.
long BenchRunner::plannedFrames(const BenchOptions& o)
{
    const long perRun = o.warmup + o.frames;
    const long cullings = static_cast<long>(o.culling.size());
    const long compared = static_cast<long>(comparedPaths(o).size());
    long frames = o.validate ? compared * o.validateFrames * cullings : 0L;
    if (!o.measure)
        return frames;
    frames += static_cast<long>(o.modes.size()) * cullings * perRun;
    bool cullingOffMeasured = false;
    for (bool culling : o.culling)
        cullingOffMeasured = cullingOffMeasured || !culling;
    // The point without extra monsters costs nothing when culling off was measured, since
    // findScaling then answers with that mode run.
    for (int count : o.scaling)
        if (count != 0 || !cullingOffMeasured)
            frames += static_cast<long>(o.modes.size()) * perRun;
    return frames;
}

long BenchRunner::plannedPasses(const BenchOptions& o, long demoPasses)
{
    // 0 passes in the options means the whole demo, and a number beyond the recording is cut to
    // its length.
    long passes = o.passes > 0 ? std::min<long>(o.passes, demoPasses) : demoPasses;
    if (!o.measure) {
        const std::vector<std::size_t> sampled = spreadPasses(static_cast<std::size_t>(passes), o.validateFrames);
        // A run that only validates can stop after the last sampled pass. As spreadPasses puts the
        // final pass among its choices, this is the full count unless nothing is sampled.
        passes = sampled.empty() ? 0 : static_cast<long>(sampled.back()) + 1;
        return passes * static_cast<long>(comparedPaths(o).size()) * static_cast<long>(o.culling.size());
    }
    return passes * static_cast<long>(o.modes.size()) * static_cast<long>(o.culling.size()) * o.rounds;
}

// False leaves the reason in loadError and clears level.loaded, even when earlier loads went well.
// Pass `alone` as true only while no other scene is alive, because that load's time then joins the
// level's load figures.
bool BenchRunner::loadScene(BenchScene& scene, LevelResults& level, int extraMonsters, bool alone, DrawPath path)
{
    std::string console;
    if (!scene.load(level.path, options.seed, extraMonsters, console)) {
        level.loaded = false;
        level.loadError = console;
        return false;
    }
    if (alone)
        level.loadMilliseconds.push_back(scene.loadFigures().milliseconds);
    // The first good load without extra monsters fills in the level's facts. Later ones leave them
    // as they are, so firstLoad stays the first.
    if (extraMonsters == 0 && !level.loaded) {
        level.loaded = true;
        level.firstLoad = scene.loadFigures();
        level.corridor = scene.corridor();
        level.levelMonsters = scene.monsterCount();
    }
    // A reference path is built from the loaded scene, so this has to follow the load. When it
    // fails, the whole level counts as not loaded.
    if (isReferencePath(path)) {
        std::string error;
        if (!scene.routeThrough(path, options.blend, error)) {
            level.loaded = false;
            level.loadError = "the " + pathLabel(path) + " path could not be built: " + error;
            return false;
        }
    }
    return true;
}

// The reference paths' buffers and the display-list estimate, each from a scene loaded alone.
void BenchRunner::measureMemory(LevelResults& level)
{
    // Read from firstLoad, so a probe load must have succeeded before this is called.
    level.memory.meshBytes = level.firstLoad.modelBytes;
    level.memory.frameBufferBytes = static_cast<std::size_t>(level.firstLoad.objects.bufferBytes);
    {
        // Lives in its own block so that it is gone before the next scene loads. Both loads pass
        // false for `alone`, which keeps them out of the load times.
        BenchScene scene(options.width, options.height);
        if (loadScene(scene, level, 0, false, DrawPath::DisplayLists))
            level.memory.displayListBytes = scene.displayListBytes();
    }
    BenchScene scene(options.width, options.height);
    if (loadScene(scene, level, 0, false, DrawPath::Indexed))
        level.memory.referenceBytes = scene.referenceBytes();
}

LevelResults BenchRunner::runLevel(const std::string& name, const std::string& path)
{
    LevelResults level;
    level.name = name;
    level.path = path;
    progress.step(name + ": loading");
    // Each probe is destroyed before the next is loaded, so no two share the memory. Validation
    // adds a load per compared path and culling: 3 + 4 * 2 = 11 loads, one first and ten more.
    for (int load = 0; load < ProbeLoads; ++load) {
        BenchScene probe(options.width, options.height);
        if (!loadScene(probe, level, 0, true, DrawPath::Immediate)) {
            progress.step(name + ": the level did not load");
            return level;
        }
    }
    measureMemory(level);
    if (!level.loaded)
        return level;
    if (options.validate)
        validate(level);
    if (!options.measure || !level.loaded)
        return level;
    // Paths and cullings share one group, so that measure() draws them in turn rather than one
    // after the other. With 4 modes and both cullings, 8 scenes are loaded at once.
    std::vector<Configuration> group;
    for (bool culling : options.culling)
        for (DrawPath mode : options.modes)
            group.push_back(Configuration{Configuration::Run::Modes, mode, culling, 0});
    measure(level, group, name + ": every path, culling on and off");
    for (int count : options.scaling) {
        group.clear();
        // Leaves out points already measured: no extra monsters when the modes ran without
        // culling, or a count listed twice. If nothing is left, measure() returns at once.
        for (DrawPath mode : options.modes)
            if (level.findScaling(mode, count) == nullptr)
                group.push_back(Configuration{Configuration::Run::Scaling, mode, false, count});
        measure(level, group, name + ": every path with " + std::to_string(count) + " extra monsters");
    }
    return level;
}

// Loads a scene per configuration and keeps them all alive, then draws each camera pose once in
// every scene before going on. A slow spell of the machine thus falls on all configurations and
// not on one. Runs reach the level after the last frame, so a failed load adds none.
void BenchRunner::measure(LevelResults& level, const std::vector<Configuration>& group, const std::string& text)
{
    if (group.empty() || !level.loaded)
        return;
    progress.step(text);
    std::vector<std::unique_ptr<BenchScene>> scenes;
    std::vector<MeasuredRun> runs(group.size());
    for (std::size_t i = 0; i < group.size(); ++i) {
        scenes.push_back(std::make_unique<BenchScene>(options.width, options.height));
        if (!loadScene(*scenes.back(), level, group[i].extraMonsters, false, group[i].mode))
            return;
        runs[i].configuration = group[i];
        runs[i].monsters = scenes.back()->monsterCount();
        runs[i].frames.reserve(static_cast<std::size_t>(options.frames));
    }
    const CameraPath path(scenes.front()->heroStart(), level.corridor, options.frames);
    const std::size_t n = group.size();
    for (int k = 0; k < options.warmup + options.frames; ++k) {
        const PathPose pose = path.at(pathFrame(k, options.warmup, options.frames));
        for (std::size_t turn = 0; turn < n; ++turn) {
            // The starting scene moves on by one per frame: with three scenes the order is 0 1 2,
            // then 1 2 0, then 2 0 1. No configuration is always the first to draw.
            const std::size_t i = (turn + static_cast<std::size_t>(k)) % n;
            scenes[i]->step(pose);
            const FrameTiming timing = scenes[i]->draw(renderModeOf(group[i].mode), group[i].culling, *timer);
            // Warm-up frames are drawn and advance the progress like the others, but their times
            // are dropped.
            if (k >= options.warmup)
                runs[i].frames.push_back(timing);
            progress.advance();
        }
    }
    for (MeasuredRun& run : runs) {
        // GPU times are collected once the drawing is over, since waiting for them between frames
        // could disturb the wall times. They must be in the frames before checkTiming reads them.
        takeGpuTimes(run.frames, *timer);
        level.timing.add(checkTiming(runLabel(level.name, run.configuration), run.frames));
        // Moved last, because the label and the checks above still need the run.
        level.runs.push_back(std::move(run));
    }
}

void BenchRunner::validate(LevelResults& level)
{
    level.validation.ran = true;
    for (bool culling : options.culling) {
        // Starts empty for each culling setting, so culled pictures are compared with culled ones.
        std::vector<Screenshot> reference;
        for (DrawPath mode : comparedPaths(options)) {
            progress.step(level.name + ": comparing pixels of " + pathLabel(mode) + ", " + cullingLabel(culling));
            // One scene at a time, gone before the next path loads; this is why its load may count
            // as alone.
            BenchScene scene(options.width, options.height);
            if (!loadScene(scene, level, 0, true, mode))
                return;
            // Built for validateFrames poses. Every path uses the same number, so picture k shows
            // the same view in all of them.
            const CameraPath path(scene.heroStart(), level.corridor, options.validateFrames);
            for (int k = 0; k < options.validateFrames; ++k) {
                scene.step(path.at(k));
                scene.draw(renderModeOf(mode), culling, *timer);
                Screenshot picture = Screenshot::capture(0, 0, options.width, options.height);
                // Must come before checkPicture, which is given the picture by move. A picture
                // that cannot be written does not affect the comparison.
                if (mode == DrawPath::Immediate && options.pictures)
                    savePicture(outputFolder + "/frame-" + level.name + (culling ? "-culled-" : "-unculled-") +
                                    std::to_string(k),
                                picture);
                checkPicture(level, mode, culling, k, static_cast<std::size_t>(k), walkTolerance(mode), reference,
                             std::move(picture));
                progress.advance();
            }
        }
    }
}

// Mode 1's pictures come first and become the references, in order; the picture `index` of another path is
// compared with the reference of the same index.
void BenchRunner::checkPicture(LevelResults& level, DrawPath mode, bool culling, int frame, std::size_t index,
                               const Tolerance& allowed, std::vector<Screenshot>& reference, Screenshot picture)
{
    // References are appended, so a picture's index has to equal its place in mode 1's sequence. A
    // picture without a reference at its index is dropped uncompared.
    if (mode == DrawPath::Immediate) {
        level.validation.framesCompared += 1;
        reference.push_back(std::move(picture));
    } else if (index < reference.size()) {
        comparePictures(level, mode, culling, frame, allowed, reference[index], picture);
    }
}

void BenchRunner::comparePictures(LevelResults& level, DrawPath mode, bool culling, int frame,
                                  const Tolerance& allowed, const Screenshot& reference, const Screenshot& picture)
{
    const PictureDifference difference = PictureDifference::between(reference, picture, allowed.channel);
    // Recorded before the tolerance is applied, so the comparison counts frames that differ within
    // it too.
    PathComparison& compared = level.validation.comparison(mode, allowed);
    compared.frames += 1;
    const int changed = difference.sameSize ? difference.changedPixels : difference.differingPixels;
    compared.framesDiffering += changed > 0 ? 1 : 0;
    compared.mostPixels = std::max(compared.mostPixels, changed);
    compared.largestDifference = std::max(compared.largestDifference, difference.largestDifference);
    // The number of changed pixels is held to allowed.pixels, and differingPixels, counted with
    // allowed.channel, has to be 0. On the walk a Shader frame with 60 changed pixels can pass,
    // while one with 101 is a mismatch. Pictures of different size never pass.
    if (difference.sameSize && changed <= allowed.pixels && difference.differingPixels == 0)
        return;
    PixelMismatch mismatch;
    mismatch.frame = frame;
    mismatch.mode = mode;
    mismatch.culling = culling;
    mismatch.differingPixels = changed;
    mismatch.largestDifference = difference.largestDifference;
    const std::string stem = outputFolder + "/mismatch-" + level.name + "-" + (culling ? "culled" : "unculled") +
                             "-frame" + std::to_string(frame);
    // The mismatch names a picture only when both files were written, and the difference map needs
    // two pictures of equal size. The mismatch itself is recorded either way.
    if (savePicture(stem + "-1", reference) && savePicture(stem + "-" + pathToken(mode), picture)) {
        mismatch.picture = stem + "-" + pathToken(mode) + "." + PictureFile::extension();
        if (difference.sameSize)
            savePicture(stem + "-" + pathToken(mode) + "-diff", difference.map);
    }
    level.validation.mismatches.push_back(mismatch);
}

// One replay of the demo in a configuration, checked against the recording; its pictures are compared with
// mode 1's when asked for. False when the game did not start.
bool BenchRunner::replayDemo(LevelResults& level, const DemoFile& demo, const Configuration& configuration,
                             std::size_t passes, const std::vector<std::size_t>& sampled,
                             std::vector<Screenshot>& reference, std::vector<FrameTiming>& frames)
{
    const DrawPath mode = configuration.mode;
    const bool culling = configuration.culling;
    progress.step(level.name + ": replaying in " + pathLabel(mode) + ", " + cullingLabel(culling));
    DemoReplay::Settings settings;
    settings.path = mode;
    settings.culling = culling;
    settings.passes = passes;
    settings.blend = options.blend;
    // A path that draws no figures has nothing to compare, so it is asked for no pictures.
    settings.pictures = drawsFigures(mode) ? sampled : std::vector<std::size_t>{};
    DemoReplay replay = DemoReplay::play(demo, settings, *timer, [this](std::size_t) { progress.advance(); });
    if (!replay.started) {
        level.loadError = replay.error;
        return false;
    }
    // The first replay to start provides the load figures of the whole demo.
    if (!level.loaded) {
        level.loaded = true;
        level.firstLoad = replay.load;
    }
    level.loadMilliseconds.push_back(replay.load.milliseconds);
    // BenchResultFile finds this entry by its beginning, so path label, comma, culling and colon
    // must keep this form. A replay that differed still hands over its pictures and frames.
    if (!replay.matched)
        level.validation.failures.push_back(pathLabel(mode) + ", " + cullingLabel(culling) + ": " + replay.error);
    // Picture k belongs to pass sampled[k], which becomes the frame number, while k finds the
    // reference. With passes 24 and 49 sampled, the second picture is frame 49 at index 1.
    for (std::size_t k = 0; k < replay.pictures.size(); ++k)
        checkPicture(level, mode, culling, static_cast<int>(sampled[k]), k, demoTolerance(mode, options.mirrorPixels), reference,
                     std::move(replay.pictures[k]));
    frames = std::move(replay.frames);
    return true;
}

LevelResults BenchRunner::runDemo(const std::string& name, const std::string& path, const DemoFile& demo)
{
    LevelResults level;
    level.name = name;
    level.path = path;
    level.demo = true;
    level.demoRecorded = static_cast<int>(demo.passes.size());
    const std::size_t toPlay = options.passes > 0 ? std::min<std::size_t>(options.passes, demo.passes.size())
                                                  : demo.passes.size();
    level.demoPasses = static_cast<int>(toPlay);
    level.demoRounds = options.measure ? options.rounds : 1;
    level.validation.ran = options.validate;
    const std::vector<std::size_t> sampled = options.validate ? spreadPasses(toPlay, options.validateFrames)
                                                              : std::vector<std::size_t>{};
    // Grouped by culling with mode 1 at the head of each group, which the reference handling in
    // the first round relies on.
    std::vector<Configuration> order;
    for (bool culling : options.culling)
        for (DrawPath mode : immediateFirst(options.measure ? options.modes : comparedPaths(options)))
            order.push_back(Configuration{Configuration::Run::Modes, mode, culling, 0});
    const std::size_t passes = options.measure ? toPlay : (sampled.empty() ? 1 : sampled.back() + 1);
    // rounds[c][r]: the frames of configuration c in round r.
    std::vector<std::vector<std::vector<FrameTiming>>> rounds(order.size());
    std::vector<Screenshot> reference;
    // Odd rounds run the order backward, 0 1 2 3 and then 3 2 1 0, so a machine growing slower
    // over time does not always burden the same configurations.
    for (int round = 0; round < level.demoRounds; ++round) {
        for (std::size_t k = 0; k < order.size(); ++k) {
            // The first round goes forward, so that mode 1's pictures come first for the comparison.
            const std::size_t c = round % 2 == 0 ? k : order.size() - 1 - k;
            // True at the start of each culling group in the first round, for instance at k = 0
            // and k = 4 with four modes. The references of the previous culling must go before
            // mode 1 adds new ones.
            const bool compare = round == 0 && (k == 0 || order[k].culling != order[k - 1].culling);
            if (compare)
                reference.clear();
            std::vector<FrameTiming> frames;
            // Later rounds ask for no pictures, as they repeat the same passes. A replay that does
            // not start ends the demo before any rounds are merged, so the level is left without
            // runs.
            if (!replayDemo(level, demo, order[c], passes, round == 0 ? sampled : std::vector<std::size_t>{},
                            reference, frames))
                return level;
            // Checks the frames of each round as timed, before merging, because a median over the
            // rounds could hide a single impossible time.
            if (options.measure)
                level.timing.add(
                    checkTiming(runLabel(name, order[c]) + ", round " + std::to_string(round + 1), frames));
            rounds[c].push_back(std::move(frames));
        }
    }
    if (options.measure)
        for (std::size_t c = 0; c < order.size(); ++c)
            level.runs.push_back(mergedRounds(order[c], rounds[c]));
    return level;
}

// Makes one run out of several replays by taking the median of each pass over the rounds: 8, 9 and
// 30 ms become 9, so one disturbed round does not spoil a pass.
MeasuredRun BenchRunner::mergedRounds(const Configuration& configuration,
                                      const std::vector<std::vector<FrameTiming>>& rounds)
{
    MeasuredRun run;
    run.configuration = configuration;
    // Ends up as the length of the shortest round, so that every pass index below exists in all
    // rounds.
    std::size_t passes = rounds.empty() ? 0 : rounds.front().size();
    for (const std::vector<FrameTiming>& round : rounds) {
        passes = std::min(passes, round.size());
        std::vector<double> ms;
        for (const FrameTiming& frame : round)
            ms.push_back(frame.milliseconds);
        run.roundMedians.push_back(RunSummary::median(ms));
    }
    for (std::size_t pass = 0; pass < passes; ++pass) {
        std::vector<double> ms, cpu, faults, gpu;
        for (const std::vector<FrameTiming>& round : rounds) {
            ms.push_back(round[pass].milliseconds);
            cpu.push_back(round[pass].cpuMilliseconds);
            faults.push_back(static_cast<double>(round[pass].minorFaults));
            // A negative GPU time means none was obtained and must not pull the median down. If no
            // round has one, the merged frame gets -1 again.
            if (round[pass].gpuMilliseconds >= 0.0)
                gpu.push_back(round[pass].gpuMilliseconds);
        }
        // Begins as a copy of the first round's frame, so fields not merged below keep that
        // round's values.
        FrameTiming frame = rounds.front()[pass];
        frame.milliseconds = RunSummary::median(ms);
        frame.cpuMilliseconds = RunSummary::median(cpu);
        frame.minorFaults = static_cast<long>(RunSummary::median(faults));
        frame.gpuMilliseconds = gpu.empty() ? -1.0 : RunSummary::median(gpu);
        run.frames.push_back(frame);
    }
    return run;
}

namespace {

// The probe that switches the savings off, or none: the game's own frame.
const FrameProbe* savingsProbe(bool savings)
{
    // Static because callers receive a pointer to it, which has to stay valid while a scene or
    // replay uses it.
    static const FrameProbe plain = [] {
        FrameProbe probe;
        probe.savings = false;
        return probe;
    }();
    return savings ? nullptr : &plain;
}

std::string anatomyStep(const std::string& name, bool savings)
{
    return name + ": taking frames apart" + (savings ? "" : ", without the frame's savings");
}

} // namespace

FrameAnatomy::Options BenchRunner::anatomyOptions(bool savings, bool poolsTogether) const
{
    FrameAnatomy::Options anatomy;
    anatomy.savings = savings;
    anatomy.poolsTogether = poolsTogether;
    anatomy.width = options.width;
    anatomy.height = options.height;
    // Hands on the option as given and not frameFloor(), so the readback of this runner's timer is
    // not passed along.
    anatomy.frameFloor = options.frameFloor;
    return anatomy;
}

Anatomy BenchRunner::anatomyWithPasses(FrameAnatomy& anatomy, const std::string& name,
                                       std::vector<FrameTiming> passes) const
{
    // Fills in the GPU times of the copy before the checks read them. The verdict on the passes is
    // then added to whatever the anatomy's own timing holds.
    takeGpuTimes(passes, *timer);
    Anatomy result = anatomy.result(name, wallTimesOf(passes));
    result.timing.add(checkTiming(name + ", the passes as played", passes));
    return result;
}

Anatomy BenchRunner::anatomyOfWalk(const std::string& name, const std::string& path, Window& window, bool savings)
{
    progress.step(anatomyStep(name, savings));
    BenchScene scene(options.width, options.height);
    std::string console;
    if (!scene.load(path, options.seed, 0, console)) {
        Anatomy failed;
        failed.workload = name;
        failed.error = "the level did not load: " + console;
        return failed;
    }
    scene.showIn(window, savingsProbe(savings));
    FrameAnatomy anatomy(anatomyOptions(savings, false));
    const CameraPath walk(scene.heroStart(), scene.corridor(), options.frames);
    std::vector<FrameTiming> passes;
    for (int k = 0; k < options.warmup + options.frames; ++k) {
        scene.step(walk.at(pathFrame(k, options.warmup, options.frames)));
        // Takes the first mode and culling, so both lists must have at least one element.
        const FrameTiming timing = scene.draw(renderModeOf(options.modes.front()), options.culling.front(), *timer);
        if (k >= options.warmup) {
            passes.push_back(timing);
            // Comes after the timed draw, so that taking the frame apart is not part of the pass's
            // own time.
            anatomy.measure(scene.state(), scene.seams());
        }
        progress.advance();
    }
    return anatomyWithPasses(anatomy, name, passes);
}

Anatomy BenchRunner::anatomyOfDemo(const std::string& name, const DemoFile& demo, Window& window, bool savings)
{
    progress.step(anatomyStep(name, savings));
    const std::size_t toPlay = options.passes > 0 ? std::min<std::size_t>(options.passes, demo.passes.size())
                                                  : demo.passes.size();
    // Spreads the frames to take apart over the demo: 1000 passes with 120 frames wanted give a
    // step of 8. A demo shorter than that gets a step of 1. options.frames must not be 0, as it
    // divides here.
    const std::size_t every = std::max<std::size_t>(1, toPlay / static_cast<std::size_t>(options.frames));
    FrameAnatomy anatomy(anatomyOptions(savings, true));
    DemoReplay::Settings settings;
    settings.path = options.modes.front();
    settings.culling = options.culling.front();
    settings.passes = toPlay;
    settings.window = &window;
    settings.probe = savingsProbe(savings);
    std::size_t played = 0;
    settings.inspect = [&](Game& game, GameDriver& driver) {
        // Picks the middle of each stretch: with a step of 8, passes 4, 12, 20 and so on, 125 of
        // 1000. With a step of 1 both sides are 0, so every pass is taken.
        if (played++ % every == every / 2)
            anatomy.measure(game, driver);
    };
    const DemoReplay replay = DemoReplay::play(demo, settings, *timer, [this](std::size_t) { progress.advance(); });
    Anatomy result = anatomyWithPasses(anatomy, name, replay.frames);
    // Drawing a frame again must leave the game as it was: the replay checks every pass.
    if (!replay.matched)
        result.error = replay.error;
    return result;
}
