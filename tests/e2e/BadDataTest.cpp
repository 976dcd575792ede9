#include "e2e/CasterArena.h"
#include "models/Md2Model.h"
#include "models/Md2Reader.h"
#include "platform/BinaryFile.h"
#include "support/GameProcess.h"
#include "support/ModelFixtures.h"
#include "textures/TgaReader.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

// The game run with missing data folders and damaged files: each bad file gives its console line and its
// fallback (checkerboard texture, invisible model, failed level), the game goes on where it can, and every
// run ends with its documented exit status (in the sanitized build also without any sanitizer report).
namespace {

namespace fs = std::filesystem;

// Only a monster: no scenery model has to be there for the level to load.
const char* const NoScenery = "4 3 1\n"
                              "G E ghoul\n"
                              "MMMM\n"
                              "MSGE\n"
                              "MMMM\n";

std::vector<std::uint8_t> generated(const std::string& relative)
{
    std::vector<std::uint8_t> bytes;
    BinaryFile::read(std::string(DUNMOR_STAGE_DIR) + "/" + relative, bytes);
    return bytes;
}

// Replaces the stage's link to a generated file by a damaged copy (never writing through the link).
void replace(const Stage& stage, const std::string& relative, const std::vector<std::uint8_t>& bytes)
{
    fs::remove(fs::path(stage.root()) / relative);
    stage.write(relative, bytes);
}

// What the model reader says about these bytes: "<reason> - <path>".
std::string md2Line(const std::vector<std::uint8_t>& bytes, const std::string& name)
{
    Md2Model model;
    bool headerOk = false;
    return Md2Mesh::parse(bytes, model, headerOk) + " - ../Models/" + name + ".md2";
}

std::string tgaLine(const std::vector<std::uint8_t>& bytes, const std::string& name)
{
    TgaImage image;
    return std::string(tgaErrorMessage(decodeTga(bytes, image))) + " - ../Textures/" + name + ".tga";
}

struct BadDataCase {
    std::string name;
    const char* level;
    // Damages the stage and returns the console lines the damage must cause.
    std::function<std::vector<std::string>(const Stage&)> damage;
    bool levelFails; // the level does not load: the game ends at once with the error line
};

std::vector<BadDataCase> badDataCases()
{
    return {
        {"MissingModelsFolder", CasterArena,
         [](const Stage& stage) {
             fs::remove_all(fs::path(stage.root()) / "Models");
             return std::vector<std::string>{};
         },
         true},
        {"MissingModelsFolderWithoutScenery", NoScenery,
         [](const Stage& stage) {
             fs::remove_all(fs::path(stage.root()) / "Models");
             return std::vector<std::string>{};
         },
         false},
        {"MissingTexturesFolder", CasterArena,
         [](const Stage& stage) {
             fs::remove_all(fs::path(stage.root()) / "Textures");
             std::vector<std::string> lines;
             for (const char* name : {"hero_running", "hero_fighting", "tt1", "bar", "herobar", "monsterbar", "wall",
                                      "floor", "zauberer_running"})
                 lines.push_back(std::string("File not found - ../Textures/") + name + ".tga");
             return lines;
         },
         false},
        {"SceneryModelIsAFolder", CasterArena,
         [](const Stage& stage) {
             // Refused like a missing scenery model, without a line of its own.
             fs::remove(fs::path(stage.root()) / "Models/wall.md2");
             stage.write("Models/wall.md2/wall.md2", generated("Models/wall.md2"));
             return std::vector<std::string>{};
         },
         true},
        {"HeroModelWithoutKeyFrames", CasterArena,
         [](const Stage& stage) {
             std::vector<std::uint8_t> bytes = generated("Models/hero_running.md2");
             patchI32(bytes, md2offset::FrameCount, 0);
             replace(stage, "Models/hero_running.md2", bytes);
             return std::vector<std::string>{"Model has no key frames - ../Models/hero_running.md2"};
         },
         false},
        {"TruncatedSceneryModel", CasterArena,
         [](const Stage& stage) {
             std::vector<std::uint8_t> bytes = generated("Models/wall.md2");
             bytes.resize(bytes.size() / 2);
             replace(stage, "Models/wall.md2", bytes);
             return std::vector<std::string>{md2Line(bytes, "wall")};
         },
         false},
        {"MonsterModelIndexingBeyondItsVertices", CasterArena,
         [](const Stage& stage) {
             std::vector<std::uint8_t> bytes = generated("Models/zauberer_running.md2");
             patchU16(bytes, static_cast<std::size_t>(readI32(bytes, md2offset::TriangleOffset)), 0xFFFF);
             replace(stage, "Models/zauberer_running.md2", bytes);
             return std::vector<std::string>{md2Line(bytes, "zauberer_running")};
         },
         false},
        {"TruncatedTexture", CasterArena,
         [](const Stage& stage) {
             std::vector<std::uint8_t> bytes = generated("Textures/wall.tga");
             bytes.resize(1000);
             replace(stage, "Textures/wall.tga", bytes);
             return std::vector<std::string>{tgaLine(bytes, "wall")};
         },
         false},
        {"ColourMappedSkin", CasterArena,
         [](const Stage& stage) {
             std::vector<std::uint8_t> bytes = generated("Textures/hero_running.tga");
             bytes[2] = 1;
             replace(stage, "Textures/hero_running.tga", bytes);
             return std::vector<std::string>{"8-bit colour no longer supported - ../Textures/hero_running.tga"};
         },
         false},
        {"TruncatedFireTexture", CasterArena,
         [](const Stage& stage) {
             // Loaded when the first fireball is drawn.
             std::vector<std::uint8_t> bytes = generated("Textures/fire.tga");
             bytes.resize(100);
             replace(stage, "Textures/fire.tga", bytes);
             return std::vector<std::string>{tgaLine(bytes, "fire")};
         },
         false},
    };
}

void PrintTo(const BadDataCase& c, std::ostream* out)
{
    *out << c.name;
}

class BadData : public testing::TestWithParam<BadDataCase> {};

TEST_P(BadData, GivesItsLinesAndTheDocumentedEnding)
{
    const BadDataCase& c = GetParam();
    Stage stage;
    stage.linkGeneratedAssets();
    stage.writeLevel(1, c.level);
    const std::vector<std::string> expected = c.damage(stage);

    GameProcess game(stage);
    if (c.levelFails) {
        ASSERT_EQ(game.waitForExit(), 0);
        const auto lines = game.lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), GameProcess::padded("ERROR WHILE LEVEL LOADING"));
    } else {
        ASSERT_FALSE(game.waitForGameWindow().empty()) << "no game window";
        // Past the three seconds of grace, so that the monsters move and the caster throws.
        std::this_thread::sleep_for(4500ms);
        game.press("Escape");
        ASSERT_EQ(game.waitForExit(), 0);
        EXPECT_EQ(game.lastLines(4), ShutdownLines);
    }
    const auto lines = game.lines();
    for (const std::string& line : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << "missing line: " << line;
}

INSTANTIATE_TEST_SUITE_P(Runs, BadData, testing::ValuesIn(badDataCases()),
                         [](const testing::TestParamInfo<BadDataCase>& info) { return info.param.name; });

} // namespace
