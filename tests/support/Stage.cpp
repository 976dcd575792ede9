#include "support/Stage.h"

#include <filesystem>

namespace fs = std::filesystem;

Stage::Stage()
{
    for (const char* folder : {"bin", "Levels", "Models", "Textures"})
        fs::create_directories(dir.file(folder));
}

std::string Stage::generatedModels()
{
    return std::string(DUNMOR_STAGE_DIR) + "/Models";
}

std::string Stage::generatedTextures()
{
    return std::string(DUNMOR_STAGE_DIR) + "/Textures";
}

void Stage::linkGeneratedAssets() const
{
    for (const auto& [from, to] : {std::pair{generatedModels(), dir.file("Models")},
                                   std::pair{generatedTextures(), dir.file("Textures")}}) {
        if (!fs::exists(from))
            continue;
        for (const auto& entry : fs::directory_iterator(from)) {
            const fs::path target = fs::path(to) / entry.path().filename();
            if (!fs::exists(target))
                fs::create_symlink(entry.path(), target);
        }
    }
}

void Stage::linkModel(const std::string& name) const
{
    const fs::path model = fs::path(generatedModels()) / (name + ".md2");
    const fs::path target = fs::path(dir.file("Models")) / (name + ".md2");
    if (fs::exists(model) && !fs::exists(target))
        fs::create_symlink(model, target);
    linkTexture(name);
}

void Stage::linkTexture(const std::string& name) const
{
    const fs::path texture = fs::path(generatedTextures()) / (name + ".tga");
    const fs::path target = fs::path(dir.file("Textures")) / (name + ".tga");
    if (fs::exists(texture) && !fs::exists(target))
        fs::create_symlink(texture, target);
}

void Stage::writeLevel(int number, const std::string& text) const
{
    dir.write("Levels/CastleLevel" + std::to_string(number) + ".txt", text);
}

void Stage::provideModel(const std::string& name) const
{
    linkModel(name);
    const fs::path target = fs::path(dir.file("Models")) / (name + ".md2");
    if (!fs::exists(target))
        dir.write("Models/" + name + ".md2", "not a model");
}
