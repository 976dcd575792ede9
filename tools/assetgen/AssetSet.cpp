/*
 * Collects finished models and skins in memory and writes them out in one pass. Models and
 * textures are kept in separate lists and share only the name, from which save() forms each path.
 * Saving stops at the first failure, and files written before it stay on disk.
 */
#include "AssetSet.h"

#include "writers/Md2Writer.h"

#include <filesystem>
#include <system_error>

namespace assetgen {

void AssetSet::addModel(const std::string& name, Md2File model, const Image& skin, TgaStyle style)
{
    models.push_back({name, std::move(model)});
    textures.push_back({name, skin, style});
}

bool AssetSet::save(const std::string& stageDir, std::string& message) const
{
    const std::filesystem::path root(stageDir);
    std::error_code error;
    for (const char* folder : {"Models", "Textures"}) {
        std::filesystem::create_directories(root / folder, error);
        // The error code is tested instead of the return value, because create_directories also
        // returns false when the folder already exists.
        if (error) {
            message = "cannot create " + (root / folder).string() + ": " + error.message();
            return false;
        }
    }
    for (const ModelAsset& asset : models) {
        const std::string path = (root / "Models" / (asset.name + ".md2")).string();
        if (!Md2Writer::save(path, asset.model)) {
            message = "cannot write " + path;
            return false;
        }
    }
    for (const TextureAsset& asset : textures) {
        const std::string path = (root / "Textures" / (asset.name + ".tga")).string();
        if (!asset.image.save(path, asset.style)) {
            message = "cannot write " + path;
            return false;
        }
    }
    return true;
}

} // namespace assetgen
