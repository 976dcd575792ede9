#pragma once

#include "support/TempDir.h"

#include <string>

// A run directory laid out like the staged game: bin/ as the working directory with Levels, Models
// and Textures beside it. Assets can be linked in from the build's generated ones.
class Stage {
public:
    Stage();

    std::string bin() const { return dir.file("bin"); }
    std::string root() const { return dir.path(); }
    // Links every generated model and texture of the build into this stage.
    void linkGeneratedAssets() const;
    // Links one generated model (with its skin, when there is one).
    void linkModel(const std::string& name) const;
    void linkTexture(const std::string& name) const;
    // Makes a model name loadable by a level: the generated model when the build has it, else a file that
    // opens but that the model reader refuses (an invisible model).
    void provideModel(const std::string& name) const;
    void writeLevel(int number, const std::string& text) const;
    void write(const std::string& relative, const std::string& content) const { dir.write(relative, content); }

    // The build's staged data folders.
    static std::string generatedModels();
    static std::string generatedTextures();

private:
    TempDir dir;
};
