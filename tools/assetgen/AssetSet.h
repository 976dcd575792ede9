#pragma once

#include "Image.h"
#include "writers/Md2File.h"

#include <string>
#include <vector>

namespace assetgen {

struct ModelAsset {
    std::string name; // file name without extension, under Models/
    Md2File model;
};

struct TextureAsset {
    std::string name; // file name without extension, under Textures/
    Image image;
    TgaStyle style;
};

// Everything the generator writes.
struct AssetSet {
    std::vector<ModelAsset> models;
    std::vector<TextureAsset> textures;

    // Adds a model with its skin texture of the same name.
    void addModel(const std::string& name, Md2File model, const Image& skin, TgaStyle style);
    // Writes Models/<name>.md2 and Textures/<name>.tga below the stage directory; false on the first
    // file that cannot be written (the message names it).
    bool save(const std::string& stageDir, std::string& message) const;
};

} // namespace assetgen
