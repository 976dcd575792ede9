/*
 * Collects all the models and textures in one AssetSet, passing it to each add function in turn,
 * and calls save only after the last has returned. The process exits with 0 when the set is saved,
 * 1 when saving fails or a standard exception is thrown, and 2 when the stage directory isn't the
 * one argument.
 */
#include "AssetSet.h"

#include "Ghoul.h"
#include "Hero.h"
#include "Scenery.h"
#include "Textures.h"
#include "Troll.h"
#include "Zauberer.h"

#include <cstdio>
#include <exception>

// Writes every model and texture the game ships into <stage>/Models and <stage>/Textures.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <stage directory>\n", argv[0]);
        return 2;
    }
    try {
        assetgen::AssetSet assets;
        assetgen::addHeroAssets(assets);
        assetgen::addSceneryAssets(assets);
        assetgen::addGhoulAssets(assets);
        assetgen::addTrollAssets(assets);
        assetgen::addZaubererAssets(assets);
        assetgen::addEffectTextures(assets);
        std::string message;
        if (!assets.save(argv[1], message)) {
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
