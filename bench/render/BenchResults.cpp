#include "BenchResults.h"

std::string Configuration::modeLabel(RenderMode mode)
{
    return std::to_string(static_cast<int>(mode)) + " " + renderModeName(mode);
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
