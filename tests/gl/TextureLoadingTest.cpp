/*
 * Checks how TGA files become GL textures, from a file written to a temporary folder, through
 * decoding, to pixels read back from the live context. ReadTga fills a TgaImage; when it fails it
 * prints one line and puts a 128 x 128 checkerboard into whichever texture is bound, so those
 * tests bind one first. TextureSet and loadTextureFile sit above it and create the texture name
 * themselves. The tests share one GL context, whose state the fixture resets before each of them.
 */
#include "platform/Gl.h"
#include "processes/ConsoleCapture.h"
#include "render/GlObjectCounts.h"
#include "support/GlContext.h"
#include "support/TempDir.h"
#include "support/TexturePixels.h"
#include "support/TgaCases.h"
#include "textures/TextureSet.h"
#include "textures/TgaReader.h"
#include "textures/TgaTexture.h"
#include "writers/TgaWriter.h"

#include <gtest/gtest.h>

namespace {

// Counts wrong texels and reports the total once, instead of up to 16384 separate failures. The
// size assertions come first because the loop indexes 128 x 128 bytes; a failed one leaves only
// this helper, and the calling test goes on.
void expectCheckerboard(GLuint texture)
{
    const TexturePixels board = TexturePixels::read(texture, GL_LUMINANCE, 1);
    ASSERT_EQ(board.width, 128);
    ASSERT_EQ(board.height, 128);
    int wrong = 0;
    for (int row = 0; row < 128; ++row) {
        for (int col = 0; col < 128; ++col)
            wrong += board.bytes[static_cast<std::size_t>(row) * 128 + col] != checkerboardAt(row, col);
    }
    EXPECT_EQ(wrong, 0);
}

// The image size is 128 * 128 * 1 = 16384 bytes, yet the pixel vector must be empty: after a
// fallback the texels are found in the texture only.
void expectCheckerboardFields(const TgaImage& image)
{
    EXPECT_EQ(image.header.width, 128);
    EXPECT_EQ(image.header.height, 128);
    EXPECT_EQ(image.header.imageType, 3);
    EXPECT_EQ(image.header.bitsPerPixel, 8);
    EXPECT_EQ(image.bytesPerPixel, 1);
    EXPECT_EQ(image.imageSize, 16384);
    EXPECT_TRUE(image.pixels.empty());
}

class GlTest : public testing::Test {
protected:
    void SetUp() override
    {
        GlContext::get();
        GlContext::resetState();
    }
    // Runs after the test body's locals are destroyed, so a GL error raised while a TextureSet is
    // torn down fails the test too.
    void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }
};

class ReadTgaFile : public GlTest, public testing::WithParamInterface<TgaCase> {};

TEST_P(ReadTgaFile, WritesItsLineAndFallsBackToTheCheckerboard)
{
    const TgaCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.file(c.name + ".tga");
    dir.write(c.name + ".tga", c.bytes);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // ReadTga is given no texture name, so the fallback reaches this texture only because it is
    // bound here.
    glBindTexture(GL_TEXTURE_2D, texture);

    TgaImage image;
    ConsoleCapture console;
    const bool ok = ReadTga(image, path);
    if (c.error == TgaError::None) {
        EXPECT_TRUE(ok);
        EXPECT_TRUE(console.lines().empty());
        EXPECT_EQ(image.pixels, c.pixels);
        EXPECT_EQ(image.pixelFormat, c.format);
    } else {
        EXPECT_FALSE(ok);
        EXPECT_EQ(console.lines(), std::vector<std::string>{std::string(tgaErrorMessage(c.error)) + " - " + path});
        expectCheckerboardFields(image);
        expectCheckerboard(texture);
    }
    glDeleteTextures(1, &texture);
}

// The case name serves as test name and file name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, ReadTgaFile, testing::ValuesIn(tgaCases()),
                         [](const testing::TestParamInfo<TgaCase>& info) { return info.param.name; });

TEST_F(GlTest, MissingTgaFileGivesFileNotFoundAndTheCheckerboard)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    TgaImage image;
    // Leftover bytes from an earlier use: the failed read must clear them.
    image.pixels = {1, 2, 3};
    ConsoleCapture console;
    EXPECT_FALSE(ReadTga(image, "../Textures/nowhere.tga"));
    EXPECT_EQ(console.text(), "File not found - ../Textures/nowhere.tga\n");
    expectCheckerboardFields(image);
    expectCheckerboard(texture);
    glDeleteTextures(1, &texture);
}

TEST_F(GlTest, TextureSetNeverLoadedHasNoTextureAndBindsNothing)
{
    TextureSet set;
    EXPECT_FALSE(set.hasTexture());
    EXPECT_EQ(set.texture(), 0u);
    // A texture bound beforehand shows that a refused bind() leaves the binding alone rather than
    // resetting it to 0.
    GLuint other = 0;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_2D, other);
    EXPECT_FALSE(set.bind());
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), other);
    glDeleteTextures(1, &other);
}

// A 2 x 2 RGB image has 6-byte rows: the upload must not assume rows padded to 4 bytes.
TEST_F(GlTest, TextureSetUploadsThePixelsAndLeavesNoTextureBound)
{
    TempDir dir;
    // All twelve values differ, so swapped rows or channels would show. With rows assumed padded
    // to 4 bytes, the second would be read from byte 8 (90) instead of byte 6 (70).
    const std::vector<std::uint8_t> pixels = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    ASSERT_TRUE(TgaWriter::save(dir.file("small.tga"), 2, 2, 24, false, pixels));
    TextureSet set;
    ConsoleCapture console;
    EXPECT_TRUE(set.load(dir.file("small.tga")));
    EXPECT_TRUE(console.lines().empty());
    // Starts at -1 so that a query that wrote nothing cannot pass for "no texture bound".
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    ASSERT_TRUE(set.hasTexture());
    EXPECT_EQ(set.entries.at(0).texture, set.texture());
    EXPECT_EQ(set.entries[0].image.header.width, 2);
    EXPECT_EQ(set.entries[0].image.pixelFormat, static_cast<std::uint32_t>(GL_RGB));
    EXPECT_TRUE(set.entries[0].image.pixels.empty());
    const TexturePixels uploaded = TexturePixels::read(set.texture(), GL_RGB, 3);
    EXPECT_EQ(uploaded.bytes, pixels);
    GLint level1Width = 0;
    // load() left nothing bound, and the level query reads the bound texture. Level 1 of a 2-texel
    // width is 1 wide; a level that was not built would report 0.
    set.bind();
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &level1Width);
    EXPECT_EQ(level1Width, 1); // the mipmap chain was built
    glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(GlTest, TextureSetLoadReplacesAndDeletesThePreviousTexture)
{
    TempDir dir;
    ASSERT_TRUE(TgaWriter::save(dir.file("a.tga"), 2, 2, 24, false, std::vector<std::uint8_t>(12, 200)));
    ASSERT_TRUE(TgaWriter::save(dir.file("b.tga"), 4, 1, 32, true, std::vector<std::uint8_t>(16, 50)));
    // Taken before the set exists, so textures alive from elsewhere cancel out of the later
    // comparisons.
    const std::int64_t texturesBefore = GlObjectCounts::live().textures;
    {
        TextureSet set;
        set.load(dir.file("a.tga"));
        const GLuint first = set.texture();
        set.load(dir.file("b.tga"));
        // GL may hand out a deleted name again, so this and the next check rely on the new texture
        // not reusing the old one's name.
        EXPECT_NE(set.texture(), first);
        EXPECT_FALSE(glIsTexture(first));
        EXPECT_EQ(set.names.size(), 1u);
        ASSERT_EQ(set.entries.size(), 1u);
        EXPECT_EQ(set.entries[0].image.header.width, 4);
        EXPECT_EQ(set.entries[0].image.pixelFormat, static_cast<std::uint32_t>(GL_RGBA));
        EXPECT_EQ(GlObjectCounts::live().textures, texturesBefore + 1);
    }
    EXPECT_EQ(GlObjectCounts::live().textures, texturesBefore);
}

TEST_F(GlTest, TextureSetOfAMissingFileHoldsTheCheckerboard)
{
    TextureSet set;
    ConsoleCapture console;
    // A missing file still counts as loaded, since the checkerboard stands in; only the console
    // line tells the difference.
    EXPECT_TRUE(set.load("../Textures/missing.tga"));
    EXPECT_EQ(console.lines(), std::vector<std::string>{"File not found - ../Textures/missing.tga"});
    ASSERT_TRUE(set.hasTexture());
    expectCheckerboard(set.texture());
}

TEST_F(GlTest, TextureSetOfAnEmptyImageUploadsNothing)
{
    TempDir dir;
    // Width 0 and height 16 with no pixel data: a valid file, so no error line and no
    // checkerboard, but the set still holds a texture name.
    dir.write("empty.tga", tgaFile(2, 0, 16, 24, {}));
    TextureSet set;
    ConsoleCapture console;
    EXPECT_TRUE(set.load(dir.file("empty.tga")));
    EXPECT_TRUE(console.lines().empty());
    EXPECT_TRUE(set.hasTexture());
    EXPECT_EQ(set.entries[0].image.header.height, 16);
}

TEST_F(GlTest, LoadTextureFileHandsTheNameToTheCaller)
{
    TempDir dir;
    ASSERT_TRUE(TgaWriter::save(dir.file("c.tga"), 1, 1, 24, false, {1, 2, 3}));
    const TextureEntry entry = loadTextureFile(dir.file("c.tga"));
    // glIsTexture is true only once a generated name has been bound, so a bare name would not
    // pass.
    EXPECT_TRUE(glIsTexture(entry.texture));
    EXPECT_EQ(entry.image.header.width, 1);
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    // The entry belongs to no TextureSet, so the caller deletes the texture.
    glDeleteTextures(1, &entry.texture);
}

} // namespace
