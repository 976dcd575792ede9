#include "level/Level.h"
#include "models/Md2Reader.h"
#include "platform/Gl.h"
#include "writers/Md2Writer.h"
#include "monsters/MonsterManager.h"
#include "processes/ConsoleCapture.h"
#include "support/GlContext.h"
#include "support/ModelFixtures.h"
#include "support/Stage.h"
#include "textures/TextureSet.h"
#include "writers/TgaWriter.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

// A folder named like a model, a texture or a level is no such file: each kind gives exactly the console
// lines and the fallback of its missing file, whichever loader reaches it.
namespace {

namespace fs = std::filesystem;

const std::string Padding(18, ' ');

// What a load left behind: its console lines and a short description of what the game goes on with.
struct LoadOutcome {
    std::vector<std::string> lines;
    std::string result;

    bool operator==(const LoadOutcome& other) const { return lines == other.lines && result == other.result; }
    bool operator!=(const LoadOutcome& other) const { return !(*this == other); }
};

std::ostream& operator<<(std::ostream& out, const LoadOutcome& outcome)
{
    out << outcome.result << " after [";
    for (const std::string& line : outcome.lines)
        out << '"' << line << "\" ";
    return out << ']';
}

std::string describeTexture(const TextureSet& set)
{
    if (!set.hasTexture())
        return "no texture";
    const TgaImage& image = set.entries.at(0).image;
    return std::to_string(image.header.width) + " x " + std::to_string(image.header.height) + " type " +
           std::to_string(image.header.imageType) + " texture";
}

std::string loadModel()
{
    std::unique_ptr<Md2Model> model = Md2Reader().read("tetra", true);
    if (!model)
        return "no model";
    return "model with a " + describeTexture(*model->skin) + " skin";
}

std::string loadTexture()
{
    TextureSet set;
    set.load("../Textures/wall.tga");
    return describeTexture(set);
}

std::string loadLevel()
{
    MonsterManager monsters;
    Level level;
    if (!level.load("../Levels/CastleLevel1.txt", monsters))
        return "level refused";
    return "level with " + std::to_string(level.models->size()) + " scenery model";
}

struct FileKind {
    std::string name;
    std::string relative; // below the stage: missing in one run, a folder in another
    std::function<std::string()> load;
    LoadOutcome whenMissing;
};

void PrintTo(const FileKind& kind, std::ostream* out)
{
    *out << kind.name;
}

const std::string LevelLine = "* Loading Level: " + Padding + "../Levels/CastleLevel1.txt";
const std::string ModelLine = "* Loading Model: " + Padding + "../Models/tetra.md2";

std::vector<FileKind> fileKinds()
{
    return {
        {"Model", "Models/tetra.md2", loadModel, {{}, "no model"}},
        {"ModelSkin", "Textures/tetra.tga", loadModel,
         {{ModelLine, "File not found - ../Textures/tetra.tga"}, "model with a 128 x 128 type 3 texture skin"}},
        {"Texture", "Textures/wall.tga", loadTexture,
         {{"File not found - ../Textures/wall.tga"}, "128 x 128 type 3 texture"}},
        {"SceneryModelOfALevel", "Models/tetra.md2", loadLevel, {{"", LevelLine}, "level refused"}},
        {"Level", "Levels/CastleLevel1.txt", loadLevel, {{"", LevelLine}, "level refused"}},
    };
}

enum class Damage { None, Missing, Folder };

class FolderNamedLikeAFile : public testing::TestWithParam<FileKind> {
protected:
    void SetUp() override
    {
        GlContext::get();
        GlContext::resetState();
    }
    void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }

    // A stage with the model "tetra" and its skin, the texture "wall" and a level of tetra scenery, with
    // the kind's file taken away or turned into a folder; the load runs in the stage's bin folder.
    LoadOutcome loadWith(Damage damage) const
    {
        Stage stage;
        Md2File tetra = tetrahedronModel(2);
        tetra.commands = Md2Writer::commandsFor(tetra);
        EXPECT_TRUE(Md2Writer::save(stage.root() + "/Models/tetra.md2", tetra));
        EXPECT_TRUE(TgaWriter::save(stage.root() + "/Textures/tetra.tga", 8, 4, 24, false, quadrantSkin(8, 4)));
        EXPECT_TRUE(TgaWriter::save(stage.root() + "/Textures/wall.tga", 4, 4, 24, false, quadrantSkin(4, 4)));
        stage.writeLevel(1, "3 1 1\nH N tetra\nSHE\n");
        const fs::path target = fs::path(stage.root()) / GetParam().relative;
        if (damage != Damage::None)
            fs::remove(target);
        if (damage == Damage::Folder) {
            fs::create_directory(target);
            stage.write(GetParam().relative + "/inside", std::string("not the file"));
        }
        ScopedWorkDir inBin(stage.bin());
        ConsoleCapture console;
        LoadOutcome outcome;
        outcome.result = GetParam().load();
        outcome.lines = console.lines();
        return outcome;
    }
};

TEST_P(FolderNamedLikeAFile, LoadsLikeAMissingFile)
{
    const FileKind& kind = GetParam();
    EXPECT_NE(loadWith(Damage::None), kind.whenMissing) << "the file does not matter to this load";
    EXPECT_EQ(loadWith(Damage::Missing), kind.whenMissing);
    EXPECT_EQ(loadWith(Damage::Folder), kind.whenMissing);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FolderNamedLikeAFile, testing::ValuesIn(fileKinds()),
                         [](const testing::TestParamInfo<FileKind>& info) { return info.param.name; });

} // namespace
