#include "models/Md2Reader.h"
#include "writers/Md2Writer.h"
#include "models/ModelRenderer.h"
#include "support/ModelFixtures.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

Md2Model parsed(const Md2File& file)
{
    Md2Model model;
    bool headerOk = false;
    const std::string reason = Md2Mesh::parse(Md2Writer::write(file), model, headerOk);
    EXPECT_EQ(reason, "");
    return model;
}

Vec3 position(const FrameMesh& mesh, int corner)
{
    const float* p = &mesh.positions[static_cast<std::size_t>(corner) * 3];
    return Vec3(p[0], p[1], p[2]);
}

void expectVec(const Vec3& actual, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(actual.x, x);
    EXPECT_FLOAT_EQ(actual.y, y);
    EXPECT_FLOAT_EQ(actual.z, z);
}

// One triangle whose first corner is the packed vertex (10, 20, 30).
Md2File oneTriangle(Md2PackedVertex a, Md2PackedVertex b, Md2PackedVertex c, int vertexCount = 3)
{
    Md2File file;
    file.skinWidth = 64;
    file.skinHeight = 128;
    file.vertexCount = vertexCount;
    file.texCoords = {{16, 32}, {64, 0}, {0, 128}};
    file.triangles = {{{0, 1, 2}, {0, 1, 2}}};
    std::vector<Md2PackedVertex> vertices = {a, b, c};
    vertices.resize(static_cast<std::size_t>(vertexCount));
    Md2Frame frame = makeFrame("f", 1.0f, 0.5f, vertices);
    frame.scale[1] = 2.0f;
    frame.scale[2] = 3.0f;
    frame.translate[1] = frame.translate[2] = 0.5f;
    file.frames = {frame};
    return file;
}

// The file is z-up: its y becomes x, its z becomes y and its x becomes z.
TEST(FrameMesh, PositionIsScaledTranslatedAndTurnedYUp)
{
    Md2Model model = parsed(oneTriangle({10, 20, 30, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}));
    model.buildFrameMeshes();
    ASSERT_EQ(model.frameMeshes.size(), 1u);
    const FrameMesh& mesh = model.frameMeshes[0];
    expectVec(position(mesh, 0), 40.5f, 90.5f, 10.5f);
    expectVec(position(mesh, 2), 0.5f, 0.5f, 1.5f);
}

TEST(FrameMesh, TextureCoordinatesAreDividedBySkinSizeWithoutFlip)
{
    Md2Model model = parsed(oneTriangle({10, 20, 30, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}));
    model.buildFrameMeshes();
    const std::vector<float>& uvs = model.frameMeshes[0].uvs;
    ASSERT_EQ(uvs.size(), 6u);
    EXPECT_FLOAT_EQ(uvs[0], 0.25f);
    EXPECT_FLOAT_EQ(uvs[1], 0.25f);
    EXPECT_FLOAT_EQ(uvs[2], 1.0f);
    EXPECT_FLOAT_EQ(uvs[3], 0.0f);
    EXPECT_FLOAT_EQ(uvs[5], 1.0f);
}

// Corners c0 = (0,0,0), c1 = (0,0,1), c2 = (1,0,0) in game space: (c0 - c1) x (c1 - c2) = (0,1,0),
// so the face normal is (0, -1, 0).
TEST(FrameMesh, FaceNormalIsTheNegatedCrossProductOfTheEdges)
{
    Md2File file = oneTriangle({0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, 4);
    file.frames[0].scale[0] = file.frames[0].scale[1] = file.frames[0].scale[2] = 1.0f;
    file.frames[0].translate[0] = file.frames[0].translate[1] = file.frames[0].translate[2] = 0.0f;
    Md2Model model = parsed(file);
    model.buildFrameMeshes();
    const FrameMesh& mesh = model.frameMeshes[0];
    for (int corner = 0; corner < 3; ++corner)
        expectVec(mesh.normals[static_cast<std::size_t>(corner)], 0.0f, -1.0f, 0.0f);
    ASSERT_EQ(mesh.normalSums.size(), 4u);
    expectVec(mesh.normalSums[3], 0.0f, 0.0f, 0.0f); // used by no triangle
}

TEST(FrameMesh, DegenerateTriangleContributesNothing)
{
    Md2Model model = parsed(oneTriangle({5, 5, 5, 0}, {5, 5, 5, 0}, {5, 5, 5, 0}));
    model.buildFrameMeshes();
    for (const Vec3& n : model.frameMeshes[0].normals)
        expectVec(n, 0.0f, 0.0f, 0.0f);
}

// Two faces meeting at a right angle along a shared edge: the shared vertices get the normalised sum of
// both face normals, the others their own face's normal.
TEST(FrameMesh, SharedVerticesGetTheAverageOfTheirFaces)
{
    Md2File file;
    file.vertexCount = 4;
    file.texCoords = {{0, 0}};
    // In game space: v0 (0,0,0), v1 (0,0,1) on the shared edge; v2 (1,0,0) on the floor, v3 (0,1,0) upright.
    file.triangles = {{{0, 1, 2}, {0, 0, 0}}, {{1, 0, 3}, {0, 0, 0}}};
    file.frames = {makeFrame("f", 1.0f, 0.0f, {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}})};
    Md2Model model = parsed(file);
    model.buildFrameMeshes();
    const FrameMesh& mesh = model.frameMeshes[0];
    const float h = 1.0f / std::sqrt(2.0f);
    expectVec(mesh.normals[2], 0.0f, -1.0f, 0.0f); // v2: floor face (0, -1, 0) only
    expectVec(mesh.normals[5], -1.0f, 0.0f, 0.0f); // v3: upright face (-1, 0, 0) only
    expectVec(mesh.normals[0], -h, -h, 0.0f);      // v0: both
    expectVec(mesh.normals[4], -h, -h, 0.0f);      // v0 again, as a corner of the second face
    expectVec(mesh.normals[3], -h, -h, 0.0f);      // v1, shared as well
}

TEST(FrameMesh, CountsAndArraysFollowTheModelSize)
{
    Md2Model model = parsed(rowOfTriangles(5000, 2)); // beyond 3333 triangles per frame
    model.buildFrameMeshes();
    ASSERT_EQ(model.frameMeshes.size(), 2u);
    for (const FrameMesh& mesh : model.frameMeshes) {
        EXPECT_EQ(mesh.cornerCount, 15000);
        EXPECT_EQ(mesh.uvCount, 15000);
        EXPECT_EQ(mesh.indexCount, 15000);
        EXPECT_EQ(mesh.triangleCount, 5000);
        EXPECT_EQ(mesh.positions.size(), 45000u);
        EXPECT_EQ(mesh.normalSums.size(), 15000u);
        // 12 position + 8 uv + 12 normal + 4 index bytes per corner, 12 per vertex sum.
        EXPECT_EQ(mesh.memoryBytes(), 15000u * 36u + 15000u * 12u);
    }
    EXPECT_EQ(model.frameMeshes[1].positions[2], model.frameMeshes[0].positions[2] + 1.0f);
    EXPECT_GE(model.memoryBytes(), model.frameMeshes[0].memoryBytes() * 2 + 2 * 15000u * sizeof(Md2PackedVertex));
}

} // namespace
