#pragma once

#include "support/TempDir.h"

#include <cstdint>
#include <string>
#include <vector>

// A run directory laid out like the staged game: bin/ as the working directory with Levels, Models
// and Textures beside it. Assets can be linked in from the build's generated ones.
class Stage {
public:
    Stage();

    std::string bin() const { return dir.file("bin"); }
    std::string root() const { return dir.path(); }
    // Links every generated model and texture of the build into this stage (copies them where the system
    // makes no links).
    void linkGeneratedAssets() const { linkAssetsOf(DUNMOR_STAGE_DIR); }
    // The same for the models and textures of another staged folder (its Models and Textures).
    void linkAssetsOf(const std::string& stageFolder) const;
    void writeLevel(int number, const std::string& text) const;
    void write(const std::string& relative, const std::string& content) const { dir.write(relative, content); }
    void write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const { dir.write(relative, bytes); }

    // The build's staged data folders.
    static std::string generatedModels() { return std::string(DUNMOR_STAGE_DIR) + "/Models"; }
    static std::string generatedTextures() { return std::string(DUNMOR_STAGE_DIR) + "/Textures"; }

private:
    TempDir dir;
};
