/*
 * Puts each generated model and texture through the game's own loading code and fails on
 * unexpected console output. The fixture links the assets into a stage; each test lists the file
 * names found there and loads them one by one under a fresh console capture, so that a failure
 * names its asset.
 */
#include "models/ModelSet.h"
#include "platform/Console.h"
#include "platform/Gl.h"
#include "processes/ConsoleCapture.h"
#include "support/GlContext.h"
#include "support/Stage.h"
#include "textures/TgaReader.h"
#include "textures/TgaTexture.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Directory iteration has no fixed order, so the names are sorted to keep runs alike. A missing
// folder gives an empty list, which the callers' minimum counts turn into a failure.
std::vector<std::string> namesWithExtension(const std::string& folder, const std::string& extension)
{
    std::vector<std::string> names;
    if (!fs::is_directory(folder))
        return names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // The extension includes its dot and is compared case by case: "a.md2" gives "a", while
        // "a.MD2" is skipped.
        if (entry.path().extension() == extension)
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class GeneratedAssets : public testing::Test {
protected:
    void SetUp() override
    {
        GlContext::get();
        GlContext::resetState();
        stage.linkGeneratedAssets();
    }
    Stage stage;
};

// Every model the build generates loads through the game's reader with nothing but its loading line:
// a skin of its own name exists and reads, the blocks and indices pass every check.
TEST_F(GeneratedAssets, EveryModelLoadsWithItsSkinAndWithoutAConsoleError)
{
    const std::vector<std::string> models = namesWithExtension(stage.root() + "/Models", ".md2");
    ASSERT_GE(models.size(), 17u) << "generated models in " << Stage::generatedModels();
    // The loader's paths start with "../Models/", so they resolve only from the stage's bin
    // folder.
    ScopedWorkDir workDir(stage.bin());
    for (const std::string& name : models) {
        ConsoleCapture console;
        ModelSet set;
        set.load(name, true);
        const std::string loading = Console::padded("* Loading Model: ") + "../Models/" + name + ".md2";
        EXPECT_EQ(console.lines(), std::vector<std::string>{loading}) << name;
        const Md2Model* model = set.model(0);
        ASSERT_NE(model, nullptr) << name;
        EXPECT_GT(model->frameCount, 0) << name;
        EXPECT_GT(model->triangleCount, 0) << name;
        EXPECT_EQ(static_cast<int>(model->displayLists.size()), model->frameCount) << name;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << name;
    }
}

TEST_F(GeneratedAssets, EveryTextureReadsWithoutAConsoleError)
{
    const std::vector<std::string> textures = namesWithExtension(stage.root() + "/Textures", ".tga");
    ASSERT_GE(textures.size(), 22u) << "generated textures in " << Stage::generatedTextures();
    GLuint scratch = 0;
    glGenTextures(1, &scratch);
    // Stays bound through the loop, so a texture call made during a read would land on this name,
    // not on default texture 0.
    glBindTexture(GL_TEXTURE_2D, scratch);
    for (const std::string& name : textures) {
        ConsoleCapture console;
        TgaImage image;
        EXPECT_TRUE(ReadTga(image, stage.root() + "/Textures/" + name + ".tga")) << name;
        EXPECT_EQ(console.text(), "") << name;
        EXPECT_GT(image.pixels.size(), 0u) << name;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &scratch);
}

} // namespace
