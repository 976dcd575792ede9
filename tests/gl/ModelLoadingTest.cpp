/*
 * Reads MD2 models through Md2Reader from a staged run directory and checks the returned model,
 * the console text and the number of live textures. The fixture writes good files first and then
 * makes the stage's bin directory the working directory, because models and skins are looked up
 * under "../". Single tests remove a staged file or add a damaged one before reading. A refused
 * model comes back as null, with or without a console line depending on how far reading got.
 */
#include "models/Md2Reader.h"
#include "platform/Gl.h"
#include "writers/Md2Writer.h"
#include "processes/ConsoleCapture.h"
#include "render/GlObjectCounts.h"
#include "support/GlContext.h"
#include "support/ModelFixtures.h"
#include "support/Stage.h"
#include "writers/TgaWriter.h"

#include <gtest/gtest.h>

namespace {

// The text before the blanks has 17 characters and the 18 blanks bring it to 35, so the path
// starts in the same column whatever its length. The test with "bad" expects the same 18 blanks
// before a shorter path.
const std::string LoadingLine = "* Loading Model: " + std::string(18, ' ') + "../Models/tetra.md2";

// A staged run directory holding the model "tetra" with an 8 x 4 skin of its own name, and a
// 16 x 16 texture under the skin name stored in the file, which must not be used.
class ModelLoading : public testing::Test {
protected:
    void SetUp() override
    {
        GlContext::get();
        GlContext::resetState();
        ASSERT_TRUE(Md2Writer::save(stage.root() + "/Models/tetra.md2", tetrahedronModel(2)));
        ASSERT_TRUE(TgaWriter::save(stage.root() + "/Textures/tetra.tga", 8, 4, 24, false, quadrantSkin(8, 4)));
        ASSERT_TRUE(TgaWriter::save(stage.root() + "/Textures/skin.tga", 16, 16, 24, false, quadrantSkin(16, 16)));
        workDir = std::make_unique<ScopedWorkDir>(stage.bin());
    }
    void TearDown() override
    {
        workDir.reset();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    void writeModel(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        stage.write("Models/" + name + ".md2", bytes);
    }

    Stage stage;
    std::unique_ptr<ScopedWorkDir> workDir;
};

TEST_F(ModelLoading, AnnouncesThePathPaddedTo35AndTakesTheSkinByModelName)
{
    ConsoleCapture console;
    std::unique_ptr<Md2Model> model = Md2Reader().read("tetra", true);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(console.lines(), std::vector<std::string>{LoadingLine});
    ASSERT_TRUE(model->skin);
    ASSERT_TRUE(model->skin->hasTexture());
    // The width tells the two textures apart: tetra.tga is 8 wide, while skin.tga would give 16.
    EXPECT_EQ(model->skin->entries[0].image.header.width, 8);
    EXPECT_EQ(model->frameCount, 2);
    EXPECT_TRUE(model->frameMeshes.empty()); // render data is built by the set, not the reader
}

TEST_F(ModelLoading, WithoutAnnounceWritesNothing)
{
    ConsoleCapture console;
    EXPECT_NE(Md2Reader().read("tetra", false), nullptr);
    EXPECT_EQ(console.text(), "");
}

TEST_F(ModelLoading, MissingSkinIsReportedAndLeavesTheCheckerboard)
{
    // skin.tga stays in place, so the width of 128 below also shows that the reader does not fall
    // back to the skin name stored in the model.
    std::remove((stage.root() + "/Textures/tetra.tga").c_str());
    ConsoleCapture console;
    std::unique_ptr<Md2Model> model = Md2Reader().read("tetra", true);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(console.lines(), (std::vector<std::string>{LoadingLine, "File not found - ../Textures/tetra.tga"}));
    ASSERT_TRUE(model->skin->hasTexture());
    EXPECT_EQ(model->skin->entries[0].image.header.width, 128);
}

TEST_F(ModelLoading, MissingFileWrongHeaderAndUnsafeNamesAreRefusedSilently)
{
    std::vector<std::uint8_t> otherId = Md2Writer::write(tetrahedronModel(1));
    // One changed byte in the identifier; the rest stays valid, so the refusal can rest on nothing
    // else.
    otherId[0] = 'X';
    writeModel("otherid", otherId);
    std::vector<std::uint8_t> version7 = Md2Writer::write(tetrahedronModel(1));
    patchI32(version7, md2offset::Version, 7);
    writeModel("version7", version7);
    // "../bin/../Models/tetra" would reach a real file if the name were not checked.
    for (const std::string name : {"missing", "otherid", "version7", "", "..", "../bin/../Models/tetra",
                                   "sub/tetra", "sub\\tetra"}) {
        ConsoleCapture console;
        EXPECT_EQ(Md2Reader().read(name, true), nullptr) << name;
        // Announcing was asked for, so an empty console means the refusal came before the loading
        // line was written.
        EXPECT_EQ(console.text(), "") << name;
    }
}

TEST_F(ModelLoading, MalformedFileGivesOneLineWithReasonAndPathAndNoSkin)
{
    std::vector<std::uint8_t> bytes = Md2Writer::write(tetrahedronModel(2));
    // A triangle takes 12 bytes: three 16-bit vertex indices, then three 16-bit texture indices.
    // Adding 12 skips triangle 0 and adding 4 reaches the third vertex index of triangle 1. The
    // solid has four vertices, so 4 is the first index out of range.
    patchU16(bytes, static_cast<std::size_t>(readI32(bytes, md2offset::TriangleOffset)) + 12 + 4, 4);
    writeModel("bad", bytes);
    const std::int64_t texturesBefore = GlObjectCounts::live().textures;
    {
        // The reason is printed even with announcing off; the second block shows that announcing
        // merely puts the loading line before it.
        ConsoleCapture console;
        EXPECT_EQ(Md2Reader().read("bad", false), nullptr);
        EXPECT_EQ(console.lines(), std::vector<std::string>{"Triangle 1 uses vertex 4 of 4 - ../Models/bad.md2"});
    }
    {
        ConsoleCapture console;
        EXPECT_EQ(Md2Reader().read("bad", true), nullptr);
        const std::string loading = "* Loading Model: " + std::string(18, ' ') + "../Models/bad.md2";
        EXPECT_EQ(console.lines(),
                  (std::vector<std::string>{loading, "Triangle 1 uses vertex 4 of 4 - ../Models/bad.md2"}));
    }
    EXPECT_EQ(GlObjectCounts::live().textures, texturesBefore);
}

} // namespace
