#pragma once

#include "BenchScene.h"
#include "CameraPath.h"
#include "render/RenderMode.h"

#include <string>
#include <vector>

// One measured configuration of a level.
struct Configuration {
    enum class Run { Modes, Scaling };

    Run run = Run::Modes;
    RenderMode mode = RenderMode::Immediate;
    bool culling = true;
    int extraMonsters = 0;

    // "1 Immediate"
    static std::string modeLabel(RenderMode mode);
};

// The measured frames of one configuration, in drawing order.
struct MeasuredRun {
    Configuration configuration;
    std::vector<FrameTiming> frames;
    int monsters = 0; // in the level, extra ones included
};

// A frame drawn in two modes whose pixels differ.
struct PixelMismatch {
    int frame = 0;
    RenderMode mode = RenderMode::Immediate;
    bool culling = true;
    int differingPixels = 0;
    int firstX = 0;
    int firstY = 0;
    std::string picture; // PNG of the differing frame, when it could be written
};

// The outcome of drawing the same frames in modes 1 to 4.
struct ValidationResult {
    bool ran = false;
    int framesCompared = 0;
    std::vector<PixelMismatch> mismatches;

    bool passed() const { return ran && mismatches.empty(); }
};

// Everything measured on one level.
struct LevelResults {
    std::string name; // file name without folder and extension
    std::string path;
    bool loaded = false;
    std::string loadError;
    Corridor corridor;
    int levelMonsters = 0;
    LoadFigures firstLoad;
    // Loads of the level made while no other scene of the bench was loaded, first one first. The loads of
    // the measured runs are not among them: those share the memory with the other scenes of their run.
    std::vector<double> loadMilliseconds;
    ValidationResult validation;
    std::vector<MeasuredRun> runs;        // mode runs first, then scaling runs

    // The run of a configuration, or null when it was not measured.
    const MeasuredRun* find(Configuration::Run run, RenderMode mode, bool culling, int extraMonsters) const;
    // The scaling point of a mode: its scaling run, or for no extra monsters the mode run without culling,
    // which draws the same frames.
    const MeasuredRun* findScaling(RenderMode mode, int extraMonsters) const;
};
