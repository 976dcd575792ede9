#include "BenchRunner.h"

#include "ProgressBar.h"
#include "pictures/PngFile.h"
#include "pictures/Screenshot.h"

#include <memory>
#include <vector>

namespace {

std::string cullingLabel(bool culling)
{
    return culling ? "culling on" : "culling off";
}

constexpr int ProbeLoads = 3; // loads before anything is drawn, for the load figures

// The path frame drawn as frame k of a run: warm-up frames replay the start of the path.
int pathFrame(int k, int warmup, int frames)
{
    return k < warmup ? k % frames : k - warmup;
}

} // namespace

const RenderMode BenchRunner::ComparedModes[4] = {RenderMode::Immediate, RenderMode::DrawArrays,
                                                  RenderMode::DrawArraysAndVBO, RenderMode::DisplayLists};

BenchRunner::BenchRunner(const BenchOptions& benchOptions, const std::string& folder, ProgressBar& bar)
    : options(benchOptions), outputFolder(folder), progress(bar)
{
}

long BenchRunner::plannedFrames(const BenchOptions& o)
{
    const long perRun = o.warmup + o.frames;
    const long cullings = static_cast<long>(o.culling.size());
    long frames = o.validate ? 4L * o.validateFrames * cullings : 0L;
    if (!o.measure)
        return frames;
    frames += static_cast<long>(o.modes.size()) * cullings * perRun;
    bool cullingOffMeasured = false;
    for (bool culling : o.culling)
        cullingOffMeasured = cullingOffMeasured || !culling;
    for (int count : o.scaling)
        if (count != 0 || !cullingOffMeasured)
            frames += static_cast<long>(o.modes.size()) * perRun;
    return frames;
}

bool BenchRunner::loadScene(BenchScene& scene, LevelResults& level, int extraMonsters, bool alone)
{
    std::string console;
    if (!scene.load(level.path, options.seed, extraMonsters, console)) {
        level.loaded = false;
        level.loadError = console;
        return false;
    }
    if (alone)
        level.loadMilliseconds.push_back(scene.loadFigures().milliseconds);
    if (extraMonsters == 0 && !level.loaded) {
        level.loaded = true;
        level.firstLoad = scene.loadFigures();
        level.corridor = scene.corridor();
        level.levelMonsters = scene.monsterCount();
    }
    return true;
}

LevelResults BenchRunner::runLevel(const std::string& name, const std::string& path)
{
    LevelResults level;
    level.name = name;
    level.path = path;
    progress.step(name + ": loading");
    for (int load = 0; load < ProbeLoads; ++load) {
        BenchScene probe(options.width, options.height);
        if (!loadScene(probe, level, 0, true)) {
            progress.step(name + ": the level did not load");
            return level;
        }
    }
    if (options.validate)
        validate(level);
    if (!options.measure || !level.loaded)
        return level;
    std::vector<Configuration> group;
    for (bool culling : options.culling)
        for (RenderMode mode : options.modes)
            group.push_back(Configuration{Configuration::Run::Modes, mode, culling, 0});
    measure(level, group, name + ": every mode, culling on and off");
    for (int count : options.scaling) {
        group.clear();
        for (RenderMode mode : options.modes)
            if (level.findScaling(mode, count) == nullptr)
                group.push_back(Configuration{Configuration::Run::Scaling, mode, false, count});
        measure(level, group, name + ": every mode with " + std::to_string(count) + " extra monsters");
    }
    return level;
}

void BenchRunner::measure(LevelResults& level, const std::vector<Configuration>& group, const std::string& text)
{
    if (group.empty() || !level.loaded)
        return;
    progress.step(text);
    std::vector<std::unique_ptr<BenchScene>> scenes;
    std::vector<MeasuredRun> runs(group.size());
    for (std::size_t i = 0; i < group.size(); ++i) {
        scenes.push_back(std::make_unique<BenchScene>(options.width, options.height));
        if (!loadScene(*scenes.back(), level, group[i].extraMonsters, false))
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
            const std::size_t i = (turn + static_cast<std::size_t>(k)) % n;
            scenes[i]->step(pose);
            const FrameTiming timing = scenes[i]->draw(group[i].mode, group[i].culling);
            if (k >= options.warmup)
                runs[i].frames.push_back(timing);
            progress.advance();
        }
    }
    for (MeasuredRun& run : runs)
        level.runs.push_back(std::move(run));
}

void BenchRunner::validate(LevelResults& level)
{
    level.validation.ran = true;
    for (bool culling : options.culling) {
        std::vector<Screenshot> reference;
        for (RenderMode mode : ComparedModes) {
            progress.step(level.name + ": comparing pixels of mode " + Configuration::modeLabel(mode) + ", " +
                          cullingLabel(culling));
            BenchScene scene(options.width, options.height);
            if (!loadScene(scene, level, 0, true))
                return;
            const CameraPath path(scene.heroStart(), level.corridor, options.validateFrames);
            for (int k = 0; k < options.validateFrames; ++k) {
                scene.step(path.at(k));
                scene.draw(mode, culling);
                Screenshot picture = Screenshot::capture(0, 0, options.width, options.height);
                if (mode == RenderMode::Immediate) {
                    if (options.pictures)
                        PngFile(outputFolder + "/frame-" + level.name + (culling ? "-culled-" : "-unculled-") +
                                std::to_string(k) + ".png")
                            .write(picture);
                    reference.push_back(std::move(picture));
                    level.validation.framesCompared += 1;
                } else {
                    comparePictures(level, mode, culling, k, reference[static_cast<std::size_t>(k)], picture);
                }
                progress.advance();
            }
        }
    }
}

void BenchRunner::comparePictures(LevelResults& level, RenderMode mode, bool culling, int frame,
                                  const Screenshot& reference, const Screenshot& picture)
{
    PixelMismatch mismatch;
    mismatch.frame = frame;
    mismatch.mode = mode;
    mismatch.culling = culling;
    const std::size_t bytes = std::min(reference.rgba.size(), picture.rgba.size());
    for (std::size_t i = 0; i + 3 < bytes; i += 4) {
        if (reference.rgba[i] == picture.rgba[i] && reference.rgba[i + 1] == picture.rgba[i + 1] &&
            reference.rgba[i + 2] == picture.rgba[i + 2])
            continue;
        if (mismatch.differingPixels == 0) {
            const int pixel = static_cast<int>(i / 4);
            mismatch.firstX = pixel % picture.width;
            mismatch.firstY = picture.height - 1 - pixel / picture.width; // rows run bottom to top
        }
        mismatch.differingPixels += 1;
    }
    if (reference.rgba.size() != picture.rgba.size())
        mismatch.differingPixels += 1;
    if (mismatch.differingPixels == 0)
        return;
    const std::string stem = outputFolder + "/mismatch-" + level.name + "-" + (culling ? "culled" : "unculled") +
                             "-frame" + std::to_string(frame);
    if (PngFile(stem + "-mode1.png").write(reference) &&
        PngFile(stem + "-mode" + std::to_string(static_cast<int>(mode)) + ".png").write(picture))
        mismatch.picture = stem + "-mode" + std::to_string(static_cast<int>(mode)) + ".png";
    level.validation.mismatches.push_back(mismatch);
}
