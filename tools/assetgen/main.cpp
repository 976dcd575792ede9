#include "AssetSet.h"

#include "Ghoul.h"
#include "Hero.h"
#include "Scenery.h"
#include "Textures.h"
#include "Troll.h"
#include "Zauberer.h"

#include "options/CommandLine.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

namespace {

constexpr int MaxDivisions = 64;

struct Options {
    std::string stage;
    assetgen::SceneryDetail scenery;
};

CommandLine assetgenCommandLine(Options& options)
{
    CommandLine line("dunmor-assetgen", "Writes every model and texture the game ships into STAGE/Models and "
                                        "STAGE/Textures.");
    CLI::App& app = line.app();
    app.add_option("STAGE", options.stage, "the stage directory (build/stage after a build)")
        ->required()
        ->type_name("");
    CommandLine::number(app, "--floor-divisions", options.scenery.floorDivisions, 1, MaxDivisions,
                        "quads along each edge of a floor tile");
    CommandLine::number(app, "--wall-divisions", options.scenery.wallDivisions, 1, MaxDivisions,
                        "quads along each edge of a wall's face");
    return line;
}

} // namespace

// Writes every model and texture the game ships into <stage>/Models and <stage>/Textures. The scenery's
// tessellation can be chosen, for studies of what the light needs and for the tests that compare pictures
// of the shipped scenery with finer ones; the game ships the defaults.
int main(int argc, char** argv)
{
    Options options;
    CommandLine line = assetgenCommandLine(options);
    const CommandLine::Outcome outcome = line.read(argc, argv);
    if (outcome != CommandLine::Outcome::Run)
        return line.stop(outcome, std::cout, std::cerr);
    try {
        assetgen::AssetSet assets;
        assetgen::addHeroAssets(assets);
        assetgen::addSceneryAssets(assets, options.scenery);
        assetgen::addGhoulAssets(assets);
        assetgen::addTrollAssets(assets);
        assetgen::addZaubererAssets(assets);
        assetgen::addEffectTextures(assets);
        std::string message;
        if (!assets.save(options.stage, message)) {
            std::fprintf(stderr, "dunmor-assetgen: %s\n", message.c_str());
            return 1;
        }
        std::printf("dunmor-assetgen: %zu models, %zu textures\n", assets.models.size(), assets.textures.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dunmor-assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
