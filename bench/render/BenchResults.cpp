#include "BenchResults.h"

std::string Configuration::modeName(RenderMode mode)
{
    switch (mode) {
    case RenderMode::Immediate: return "Immediate";
    case RenderMode::DrawArrays: return "DrawArrays";
    case RenderMode::DrawArraysAndVBO: return "DrawArraysAndVBO";
    case RenderMode::DisplayLists: return "DisplayLists";
    case RenderMode::GLCommands: return "GLCommands";
    }
    return "Immediate"; // any other value draws as immediate mode
}

std::string Configuration::modeLabel(RenderMode mode)
{
    return std::to_string(static_cast<int>(mode)) + " " + modeName(mode);
}

const MeasuredRun* LevelResults::find(Configuration::Run run, RenderMode mode, bool culling, int extraMonsters) const
{
    for (const MeasuredRun& measured : runs) {
        const Configuration& c = measured.configuration;
        if (c.run == run && c.mode == mode && c.culling == culling && c.extraMonsters == extraMonsters)
            return &measured;
    }
    return nullptr;
}

const MeasuredRun* LevelResults::findScaling(RenderMode mode, int extraMonsters) const
{
    const MeasuredRun* run = find(Configuration::Run::Scaling, mode, false, extraMonsters);
    if (run == nullptr && extraMonsters == 0)
        run = find(Configuration::Run::Modes, mode, false, 0);
    return run;
}
