/*
 * Builds model files in memory with the writer, damages or changes some of their bytes and checks
 * what the parser makes of them. The parser returns an empty text on success and a reason
 * otherwise, and reports separately whether identifier and version were right. One table lists
 * damaged files with the exact reason expected, another lists blocks without records whose offsets
 * point astray. The fixture model is small enough that offsets and sizes in the tables can be
 * worked out by hand.
 */
#include "models/Md2Reader.h"
#include "writers/Md2Writer.h"
#include "support/ModelFixtures.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(Md2Parse, ReadsEveryBlockAsWritten)
{
    Md2File file = tetrahedronModel(3);
    // Replaces the fixture's single command word with commands made for this model, so that the
    // block has real content to compare.
    file.commands = Md2Writer::commandsFor(file);
    Md2Model model;
    bool headerOk = false;
    // Stops the test on failure, since the checks below index into the vectors.
    ASSERT_EQ(Md2Mesh::parse(Md2Writer::write(file), model, headerOk), "");
    EXPECT_TRUE(headerOk);
    EXPECT_EQ(model.skinWidth, 64.0f);
    EXPECT_EQ(model.skinHeight, 64.0f);
    EXPECT_EQ(model.vertexCount, 4);
    ASSERT_EQ(model.texCoordCount, 4);
    ASSERT_EQ(model.texCoords.size(), 4u);
    EXPECT_EQ(model.texCoords[3].s, 50);
    EXPECT_EQ(model.texCoords[3].t, 40);
    ASSERT_EQ(model.triangleCount, 4);
    EXPECT_EQ(model.triangles[2].vertex[2], 3);
    EXPECT_EQ(model.triangles[3].texCoord[0], 2);
    ASSERT_EQ(model.frameCount, 3);
    ASSERT_EQ(model.frames.size(), 3u);
    // Scale differs from frame to frame, which shows that the values come from the third frame and
    // not from a neighbour.
    EXPECT_FLOAT_EQ(model.frames[2].scale[1], 0.15f);
    EXPECT_FLOAT_EQ(model.frames[2].translate[0], -10.0f);
    EXPECT_STREQ(model.frames[1].name, "stand1");
    ASSERT_EQ(model.frames[2].vertices.size(), 4u);
    EXPECT_EQ(model.frames[2].vertices[3].z, 200);
    EXPECT_EQ(model.commandCount, static_cast<std::int32_t>(file.commands.size()));
    EXPECT_EQ(model.commands, file.commands);
    // Playback state is not stored in the file; a parsed model starts at frame 0 and moves on by
    // whole frames.
    EXPECT_EQ(model.currentFrame, 0.0f);
    EXPECT_EQ(model.frameStep, 1.0f);
}

TEST(Md2Parse, WrongIdentifierOrVersionFailsTheHeader)
{
    const std::vector<std::uint8_t> good = Md2Writer::write(tetrahedronModel(1));
    std::vector<std::uint8_t> otherId = good;
    otherId[3] = '3'; // "IDP3"
    std::vector<std::uint8_t> version7 = good;
    patchI32(version7, md2offset::Version, 7);
    // Too short to hold even the identifier, which counts as a wrong header just as an empty file
    // does.
    const std::vector<std::uint8_t> tiny = {'I', 'D', 'P'};
    for (const auto& bytes : {otherId, version7, tiny, std::vector<std::uint8_t>{}}) {
        Md2Model model;
        // Starts as true so that the check below proves the parser cleared it.
        bool headerOk = true;
        EXPECT_NE(Md2Mesh::parse(bytes, model, headerOk), "");
        EXPECT_FALSE(headerOk);
    }
}

// The header's frame size is not consulted: frames follow each other at 40 + 4 * vertexCount bytes.
TEST(Md2Parse, FrameStrideComesFromTheVertexCount)
{
    Md2File file = tetrahedronModel(2);
    file.frames[1].vertices[1] = {7, 8, 9, 0};
    std::vector<std::uint8_t> bytes = Md2Writer::write(file);
    // With 4 vertices a frame takes 40 + 4 * 4 = 56 bytes, so frame 1 starts 56 bytes after frame
    // 0. A reader that stepped by this field would look 1000 bytes on instead.
    patchI32(bytes, md2offset::FrameSize, 1000);
    Md2Model model;
    bool headerOk = false;
    ASSERT_EQ(Md2Mesh::parse(bytes, model, headerOk), "");
    ASSERT_EQ(model.frames.size(), 2u);
    EXPECT_FLOAT_EQ(model.frames[1].scale[0], 0.125f);
    EXPECT_EQ(model.frames[1].vertices[1].x, 7);
    EXPECT_EQ(model.frames[1].vertices[1].z, 9);
}

struct Malformed {
    std::string name;
    // Changes the bytes of a valid file in place.
    std::function<void(std::vector<std::uint8_t>&)> damage;
    std::string reason;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as the
// struct. Failures then show the case's name instead of the object's raw bytes.
void PrintTo(const Malformed& m, std::ostream* out)
{
    *out << m.name;
}

class Md2Malformed : public testing::TestWithParam<Malformed> {};

// The fixture has 4 vertices, 4 texture coordinates, 4 triangles, 2 frames and 1 command word; the
// command block ends the file.
TEST_P(Md2Malformed, IsRefusedWithItsReason)
{
    // Each case starts from a newly written valid file, so the damage is the only thing that can
    // cause the refusal.
    std::vector<std::uint8_t> bytes = Md2Writer::write(tetrahedronModel(2));
    GetParam().damage(bytes);
    Md2Model model;
    bool headerOk = false;
    EXPECT_EQ(Md2Mesh::parse(bytes, model, headerOk), GetParam().reason);
    // The damage leaves identifier and version alone. They are checked first, so even a header cut
    // at 40 of its 68 bytes passes this step and fails later with its own reason.
    EXPECT_TRUE(headerOk);
}

// The expected reasons also fix the order of the checks. A count of 65536 vertices is still
// allowed as a number, but its frames of 40 + 4 * 65536 bytes run past the end, so the frame block
// is named. Texture coordinates moved to 8 bytes before the end need 4 * 4 = 16 bytes. The
// triangle offset 0x7FFFFFF8 plus 4 * 12 bytes exceeds a 32-bit int, so the end of a block has to
// be computed in a wider type.
const std::vector<Malformed> malformedFiles = {
    {"HeaderCutShort", [](auto& b) { b.resize(40); }, "Model header truncated"},
    {"NegativeVertexCount", [](auto& b) { patchI32(b, md2offset::VertexCount, -1); }, "Negative count in model header"},
    {"NegativeTexCoordCount", [](auto& b) { patchI32(b, md2offset::TexCoordCount, -4); },
     "Negative count in model header"},
    {"NegativeTriangleCount", [](auto& b) { patchI32(b, md2offset::TriangleCount, -4); },
     "Negative count in model header"},
    {"NegativeCommandCount", [](auto& b) { patchI32(b, md2offset::CommandCount, -1); },
     "Negative count in model header"},
    {"NegativeFrameCount", [](auto& b) { patchI32(b, md2offset::FrameCount, -2); }, "Negative count in model header"},
    {"NoKeyFrames", [](auto& b) { patchI32(b, md2offset::FrameCount, 0); }, "Model has no key frames"},
    {"AbsurdVertexCount", [](auto& b) { patchI32(b, md2offset::VertexCount, 0x7FFFFFFF); },
     "Too many vertices in model (2147483647)"},
    {"AbsurdFrameCount", [](auto& b) { patchI32(b, md2offset::FrameCount, 0x7FFFFFFF); },
     "Too many key frames in model (2147483647)"},
    {"CornerProductTooLarge", [](auto& b) {
         // Neither 60000 frames nor the triangle count is refused alone; their product is. It does
         // not fit in 32 bits either, and it is tested before the blocks are compared with the
         // file's length.
         patchI32(b, md2offset::FrameCount, 60000);
         patchI32(b, md2offset::TriangleCount, 0x7FFFFFFF);
     }, "Model too large (60000 frames of 2147483647 triangles)"},
    {"SkinWidthZero", [](auto& b) { patchI32(b, md2offset::SkinWidth, 0); }, "Invalid skin size in model header"},
    {"TexCoordsBeyondEnd",
     [](auto& b) { patchI32(b, md2offset::TexCoordOffset, static_cast<std::int32_t>(b.size()) - 8); },
     "Model texture coordinates lie beyond the end of the file"},
    {"NegativeTriangleOffset", [](auto& b) { patchI32(b, md2offset::TriangleOffset, -12); },
     "Model triangles lie beyond the end of the file"},
    {"OneFrameMoreThanStored", [](auto& b) { patchI32(b, md2offset::FrameCount, 3); },
     "Model frames lie beyond the end of the file"},
    {"HugeVertexCountForItsFrames", [](auto& b) { patchI32(b, md2offset::VertexCount, 65536); },
     "Model frames lie beyond the end of the file"},
    {"TrianglesAtOffsetNearIntMax", [](auto& b) { patchI32(b, md2offset::TriangleOffset, 0x7FFFFFF8); },
     "Model triangles lie beyond the end of the file"},
    {"CommandAtNegativeOffset", [](auto& b) { patchI32(b, md2offset::CommandOffset, -4); },
     "Model GL commands lie beyond the end of the file"},
    {"OneCommandMoreThanStored", [](auto& b) { patchI32(b, md2offset::CommandCount, 2); },
     "Model GL commands lie beyond the end of the file"},
    {"FileCutInTheLastBlock", [](auto& b) { b.pop_back(); }, "Model GL commands lie beyond the end of the file"},
    {"VertexIndexAtVertexCount", [](auto& b) {
         // A triangle takes 12 bytes: three 16-bit vertex indices, then three 16-bit texture
         // coordinate indices. 12 + 4 is the third vertex index of triangle 1. With 4 vertices the
         // highest valid index is 3, so 4 is the first one refused.
         patchU16(b, static_cast<std::size_t>(readI32(b, md2offset::TriangleOffset)) + 12 + 4, 4);
     }, "Triangle 1 uses vertex 4 of 4"},
    {"TexCoordIndexAtTexCoordCount", [](auto& b) {
         // 36 + 6 skips three triangles and the three vertex indices of triangle 3, which leads to
         // its first texture coordinate index.
         patchU16(b, static_cast<std::size_t>(readI32(b, md2offset::TriangleOffset)) + 36 + 6, 4);
     }, "Triangle 3 uses texture coordinate 4 of 4"},
    {"VertexIndexFarBeyond", [](auto& b) {
         // Indices are unsigned: 0xFFFF has to be reported as 65535, not as -1.
         patchU16(b, static_cast<std::size_t>(readI32(b, md2offset::TriangleOffset)), 0xFFFF);
     }, "Triangle 0 uses vertex 65535 of 4"},
};

// The names become test names, so they have to be unique and may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, Md2Malformed, testing::ValuesIn(malformedFiles),
                         [](const testing::TestParamInfo<Malformed>& info) { return info.param.name; });

struct EmptyBlock {
    std::string name;
    std::vector<std::pair<std::size_t, std::int32_t>> fields; // header offset, value
};

void PrintTo(const EmptyBlock& e, std::ostream* out)
{
    *out << e.name;
}

class Md2EmptyBlock : public testing::TestWithParam<EmptyBlock> {};

// Nothing is read from a block of no records, so where its offset points does not matter.
TEST_P(Md2EmptyBlock, IsAcceptedWhereverItsOffsetPoints)
{
    Md2File file = tetrahedronModel(2);
    // Gives the command block several words, so a case that empties another block still has real
    // commands to read.
    file.commands = Md2Writer::commandsFor(file);
    std::vector<std::uint8_t> bytes = Md2Writer::write(file);
    for (const auto& [at, value] : GetParam().fields)
        patchI32(bytes, at, value);
    Md2Model model;
    bool headerOk = false;
    ASSERT_EQ(Md2Mesh::parse(bytes, model, headerOk), "");
    // The frames have to survive whichever other block was emptied.
    EXPECT_EQ(model.frames.size(), 2u);
    // Vector and header count have to agree, both for the emptied block (0 and 0) and for the
    // blocks that were left alone.
    EXPECT_EQ(model.texCoords.size(), static_cast<std::size_t>(model.texCoordCount));
    EXPECT_EQ(model.triangles.size(), static_cast<std::size_t>(model.triangleCount));
    EXPECT_EQ(model.commands.size(), static_cast<std::size_t>(model.commandCount));
}

// Only 15 below the largest 32-bit int: positive, but beyond the end of any file built here.
constexpr std::int32_t PastAnyFile = 0x7FFFFFF0;

// Texture coordinates can only be empty together with the triangles that index them.
const std::vector<EmptyBlock> emptyBlocks = {
    {"TrianglesAtNegativeOffset", {{md2offset::TriangleCount, 0}, {md2offset::TriangleOffset, -12}}},
    {"TrianglesPastTheEnd", {{md2offset::TriangleCount, 0}, {md2offset::TriangleOffset, PastAnyFile}}},
    {"CommandsAtNegativeOffset", {{md2offset::CommandCount, 0}, {md2offset::CommandOffset, -1}}},
    {"CommandsPastTheEnd", {{md2offset::CommandCount, 0}, {md2offset::CommandOffset, PastAnyFile}}},
    {"TexCoordsAndTrianglesAtNegativeOffsets",
     {{md2offset::TexCoordCount, 0}, {md2offset::TexCoordOffset, -2147483647 - 1},
      {md2offset::TriangleCount, 0}, {md2offset::TriangleOffset, -4}}},
    {"TexCoordsAndTrianglesPastTheEnd",
     {{md2offset::TexCoordCount, 0}, {md2offset::TexCoordOffset, PastAnyFile},
      {md2offset::TriangleCount, 0}, {md2offset::TriangleOffset, PastAnyFile}}},
    {"SkinsAtNegativeOffset", {{md2offset::SkinCount, 0}, {md2offset::SkinOffset, -68}}},
    {"EveryEmptyBlockAstray",
     {{md2offset::SkinCount, 0}, {md2offset::SkinOffset, PastAnyFile},
      {md2offset::TexCoordCount, 0}, {md2offset::TexCoordOffset, -1},
      {md2offset::TriangleCount, 0}, {md2offset::TriangleOffset, PastAnyFile},
      {md2offset::CommandCount, 0}, {md2offset::CommandOffset, -1}}},
};

INSTANTIATE_TEST_SUITE_P(Files, Md2EmptyBlock, testing::ValuesIn(emptyBlocks),
                         [](const testing::TestParamInfo<EmptyBlock>& info) { return info.param.name; });

// A model without triangles or texture coordinates is still a model: it draws nothing.
TEST(Md2Parse, EmptyBlocksAreAccepted)
{
    Md2File file;
    file.vertexCount = 0;
    // One frame has to remain, because a model without key frames is refused. With no vertices it
    // is just the 40 bytes of scale, translation and name.
    file.frames.push_back(makeFrame("empty", 1.0f, 0.0f, {}));
    Md2Model model;
    bool headerOk = false;
    EXPECT_EQ(Md2Mesh::parse(Md2Writer::write(file), model, headerOk), "");
    EXPECT_EQ(model.frameCount, 1);
    EXPECT_TRUE(model.triangles.empty());
}

} // namespace
