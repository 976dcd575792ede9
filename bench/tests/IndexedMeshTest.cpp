// The reference paths' layout: every corner of every key frame, rebuilt from its index and the distinct
// pair it names, must equal the corner of the frame mesh it was built from.

#include "IndexedMesh.h"
#include "models/Md2Mesh.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Corner c of key frame f as the indexed layout gives it: position, normal, texture coordinate.
void expectCornerRebuilt(const IndexedMesh& indexed, const FrameMesh& mesh, std::size_t f, std::size_t c,
                         const std::string& name)
{
    const std::uint32_t pair = indexed.indices[c];
    ASSERT_LT(pair, indexed.pairCount) << name;
    const float* rebuilt = &indexed.frames[f][pair * IndexedMesh::FloatsPerPair];
    const float original[6] = {mesh.positions[c * 3],  mesh.positions[c * 3 + 1], mesh.positions[c * 3 + 2],
                               mesh.normals[c].x, mesh.normals[c].y, mesh.normals[c].z};
    // Bit for bit: the indexed path must draw the same pixels as the render modes.
    EXPECT_EQ(std::memcmp(rebuilt, original, sizeof original), 0) << name << " frame " << f << " corner " << c;
    EXPECT_EQ(std::memcmp(&indexed.uvs[pair * 2], &mesh.uvs[c * 2], 2 * sizeof(float)), 0)
        << name << " frame " << f << " corner " << c;
}

void expectEveryCornerRebuilt(const Md2Mesh& mesh, const IndexedMesh& indexed, const std::string& name)
{
    ASSERT_EQ(indexed.frames.size(), mesh.frameMeshes.size()) << name;
    ASSERT_EQ(indexed.indices.size(), static_cast<std::size_t>(mesh.frameMeshes.front().cornerCount)) << name;
    EXPECT_EQ(indexed.triangleCount, mesh.triangleCount) << name;
    EXPECT_EQ(indexed.uvs.size(), indexed.pairCount * 2) << name;
    for (std::size_t f = 0; f < mesh.frameMeshes.size(); ++f) {
        ASSERT_EQ(indexed.frames[f].size(), indexed.pairCount * IndexedMesh::FloatsPerPair) << name;
        for (std::size_t c = 0; c < indexed.indices.size(); ++c)
            expectCornerRebuilt(indexed, mesh.frameMeshes[f], f, c, name);
    }
}

TEST(IndexedMesh, EveryCornerOfEveryGeneratedModelIsRebuiltExactly)
{
    const std::filesystem::path models = std::filesystem::path(DUNMOR_STAGE_DIR) / "Models";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(models)) {
        if (entry.path().extension() != ".md2")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        Md2Mesh mesh;
        bool headerOk = false;
        ASSERT_EQ(Md2Mesh::parse(bytes, mesh, headerOk), "") << entry.path();
        mesh.buildFrameMeshes();
        const IndexedMesh indexed = IndexedMesh::build(mesh);
        const std::string name = entry.path().filename().string();
        expectEveryCornerRebuilt(mesh, indexed, name);
        // Corners share pairs: the layout is smaller than three corners per triangle, and fits 16 bits.
        EXPECT_LT(indexed.pairCount, indexed.indices.size()) << name;
        EXPECT_TRUE(indexed.shortIndices()) << name;
        ++checked;
    }
    EXPECT_GE(checked, 19);
}

// Two triangles over four vertices whose shared edge has a texture seam at vertex 2: the same vertex with
// two texture coordinates is two pairs, the same vertex with the same one is one.
TEST(IndexedMesh, APairIsAVertexWithOneTextureCoordinate)
{
    Md2Mesh mesh;
    mesh.skinWidth = mesh.skinHeight = 64.0f;
    mesh.texCoords = {{0, 0}, {64, 0}, {0, 64}, {64, 64}};
    mesh.triangles = {Md2Triangle{{0, 1, 2}, {0, 1, 2}}, Md2Triangle{{2, 1, 3}, {3, 1, 3}}};
    mesh.triangleCount = 2;
    Md2Frame frame;
    frame.vertices.resize(4);
    for (std::uint8_t v = 0; v < 4; ++v)
        frame.vertices[v] = Md2PackedVertex{static_cast<std::uint8_t>(v & 1), static_cast<std::uint8_t>(v >> 1), v, 0};
    mesh.frames = {frame, frame};
    mesh.frameCount = 2;
    mesh.vertexCount = 4;
    mesh.buildFrameMeshes();

    const IndexedMesh indexed = IndexedMesh::build(mesh);
    EXPECT_EQ(indexed.pairCount, 5u); // 0/0, 1/1, 2/2, 2/3, 3/3
    EXPECT_EQ(indexed.indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 1, 4}));
    expectEveryCornerRebuilt(mesh, indexed, "two triangles");
    EXPECT_EQ(indexed.bufferBytes(), 6 * 2 + 5 * 2 * sizeof(float) + 2 * 5 * 6 * sizeof(float));
}

TEST(IndexedMesh, AMeshWithoutFrameMeshesGivesNothingToDraw)
{
    const IndexedMesh indexed = IndexedMesh::build(Md2Mesh{});
    EXPECT_TRUE(indexed.indices.empty());
    EXPECT_TRUE(indexed.frames.empty());
    EXPECT_EQ(indexed.bufferBytes(), 0u);
}

} // namespace
