/*
 * Lookups over the result lists by linear scan: the first match wins, and only the comparison
 * lookup adds an entry when it finds none.
 */
#include "BenchResults.h"

std::string Configuration::modeLabel(DrawPath mode)
{
    return pathLabel(mode);
}

PathComparison& ValidationResult::comparison(DrawPath mode, const Tolerance& allowed)
{
    for (PathComparison& compared : paths)
        if (compared.mode == mode)
            return compared;
    // The tolerance is kept from the first call for a path. Adding an entry may move the others,
    // so use the returned reference before asking for another path.
    paths.push_back(PathComparison{mode, allowed});
    return paths.back();
}

const MeasuredRun* LevelResults::find(Configuration::Run run, DrawPath mode, bool culling, int extraMonsters) const
{
    for (const MeasuredRun& measured : runs) {
        const Configuration& c = measured.configuration;
        if (c.run == run && c.mode == mode && c.culling == culling && c.extraMonsters == extraMonsters)
            return &measured;
    }
    return nullptr;
}

const MeasuredRun* LevelResults::findScaling(DrawPath mode, int extraMonsters) const
{
    const MeasuredRun* run = find(Configuration::Run::Scaling, mode, false, extraMonsters);
    if (run == nullptr && extraMonsters == 0)
        run = find(Configuration::Run::Modes, mode, false, 0);
    return run;
}
