/*
 * Overwrites the options with a fixed workload, while counts named on the command line survive.
 */
#include "StandardRun.h"

void StandardRun::apply(BenchOptions& options, const std::set<std::string>& given)
{
    options.standard = true;
    options.levels = {"1", "2"};
    // Goes by the option's name, not its value, so a given count of 0 is kept too.
    const auto unless = [&](const char* name, int& count, int standard) {
        if (given.count(name) == 0)
            count = standard;
    };
    unless("--frames", options.frames, Frames);
    unless("--warmup", options.warmup, Warmup);
    unless("--validate-frames", options.validateFrames, ValidateFrames);
    unless("--passes", options.passes, DemoPasses);
    unless("--rounds", options.rounds, DemoRounds);
    if (given.count("--scaling") == 0)
        options.scaling.clear();
}

std::filesystem::path StandardRun::shippedDemo(const std::filesystem::path& bin)
{
    // Collapses the ".." by text alone: "/a/bin" gives "/a/Demos/castles.dmo".
    return (bin / ".." / "Demos" / "castles.dmo").lexically_normal();
}
