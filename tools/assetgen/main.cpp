#include "AssetSet.h"

#include "Ghoul.h"
#include "Hero.h"
#include "Scenery.h"
#include "Textures.h"
#include "Troll.h"
#include "Zauberer.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <getopt.h>
#include <optional>

namespace {

struct Options {
    const char* stage = nullptr;
    assetgen::SceneryDetail scenery;
};

std::optional<int> divisions(const char* text)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > 64)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<Options> parseOptions(int argc, char** argv)
{
    static const option longOptions[] = {{"floor-divisions", required_argument, nullptr, 'f'},
                                         {"wall-divisions", required_argument, nullptr, 'w'},
                                         {nullptr, 0, nullptr, 0}};
    Options options;
    for (int c; (c = getopt_long(argc, argv, "", longOptions, nullptr)) != -1;) {
        const std::optional<int> value = c == '?' ? std::nullopt : divisions(optarg);
        if (!value)
            return std::nullopt;
        (c == 'f' ? options.scenery.floorDivisions : options.scenery.wallDivisions) = *value;
    }
    if (optind != argc - 1)
        return std::nullopt;
    options.stage = argv[optind];
    return options;
}

} // namespace

// Writes every model and texture the game ships into <stage>/Models and <stage>/Textures. The scenery's
// tessellation can be chosen, for studies of what the light needs and for the tests that compare pictures
// of the shipped scenery with finer ones; the game ships the defaults.
int main(int argc, char** argv)
{
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: %s [--floor-divisions N] [--wall-divisions N] <stage directory>  (N from 1 to 64)\n",
                     argv[0]);
        return 2;
    }
    try {
        assetgen::AssetSet assets;
        assetgen::addHeroAssets(assets);
        assetgen::addSceneryAssets(assets, options->scenery);
        assetgen::addGhoulAssets(assets);
        assetgen::addTrollAssets(assets);
        assetgen::addZaubererAssets(assets);
        assetgen::addEffectTextures(assets);
        std::string message;
        if (!assets.save(options->stage, message)) {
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
