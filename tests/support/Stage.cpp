/*
 * Builds the folder layout of a staged game inside a temporary directory and fills it with linked
 * assets and level texts.
 */
#include "support/Stage.h"

#include <filesystem>

namespace fs = std::filesystem;

Stage::Stage()
{
    for (const char* folder : {"bin", "Levels", "Models", "Textures"})
        fs::create_directories(dir.file(folder));
}

void Stage::linkAssetsOf(const std::string& stageFolder) const
{
    for (const auto& [from, to] : {std::pair{stageFolder + "/Models", dir.file("Models")},
                                   std::pair{stageFolder + "/Textures", dir.file("Textures")}}) {
        // A staged folder may lack Models or Textures; the other one is still linked.
        if (!fs::exists(from))
            continue;
        for (const auto& entry : fs::directory_iterator(from)) {
            const fs::path target = fs::path(to) / entry.path().filename();
            // Files already in the stage win, so a test can write its own version of an asset
            // before linking the rest.
            if (fs::exists(target))
                continue;
            // A copy where the system makes no links (Windows, unless the user may make them).
            std::error_code error;
            fs::create_symlink(entry.path(), target, error);
            if (error)
                fs::copy_file(entry.path(), target);
        }
    }
}

void Stage::writeLevel(int number, const std::string& text) const
{
    dir.write("Levels/CastleLevel" + std::to_string(number) + ".txt", text);
}
