// Checks the models and textures that the build generates into its stage, reading their bytes directly.
#include "platform/BinaryFile.h"
#include "support/ModelFixtures.h"
#include "support/Stage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Decodes generated MD2 models and TGA textures from their raw bytes and tests their structure,
// geometry and pixels against what the game expects. Md2 and Tga each load one file by name in
// their constructor; a file too short for its header leaves their numeric fields at 0, which the
// tests then run into as failed checks. The tables of names below drive the tests that cover all
// kinds of asset, while others name the models they measure. The Md2 and Tga accessors do no range
// checks of their own, so tests that index into a file depend on sizes and counts being sound, and
// several assert these first.
enum class Role { Figure, Scenery, Startup };

struct ModelEntry {
    const char* name;
    Role role;
};

// Each name is used twice, as the base name of an .md2 model and of the .tga skin that goes with
// it. The role picks the triangle limits and decides whether the figure checks apply.
const ModelEntry Models[] = {
    {"hero_running", Role::Figure},      {"hero_fighting", Role::Figure},     {"tt1", Role::Startup},
    {"wall", Role::Scenery},             {"floor", Role::Scenery},            {"torch", Role::Scenery},
    {"pillar", Role::Scenery},           {"crate", Role::Scenery},            {"ghoul_running", Role::Figure},
    {"ghoul_fighting", Role::Figure},    {"ghoul_standing", Role::Figure},    {"troll_running", Role::Figure},
    {"troll_fighting", Role::Figure},    {"troll_standing", Role::Figure},    {"zauberer_running", Role::Figure},
    {"zauberer_fighting", Role::Figure}, {"zauberer_standing", Role::Figure},
};

// Textures without a model of the same name, so they are tested only as TGA files.
const char* const EffectTextures[] = {"fire", "ceiling", "bar", "herobar", "monsterbar"};

std::vector<std::uint8_t> readFile(const std::string& path)
{
    // The result of the read is not looked at here; callers judge by the size of what they get.
    std::vector<std::uint8_t> bytes;
    BinaryFile::read(path, bytes);
    return bytes;
}

// Little-endian and unsigned: the bytes 34 12 give 0x1234. Both at and at + 1 must lie inside b. A
// caller that needs a signed value has to cast the result to 16 bits itself.
int u16(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8;
}

float f32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    // The four bytes are collected as an integer and then copied bit for bit into the float. A
    // plain conversion would turn the bit pattern into a number, and a pointer cast would break
    // the aliasing rules.
    const auto raw = static_cast<std::uint32_t>(readI32(b, at));
    float f;
    std::memcpy(&f, &raw, sizeof f);
    return f;
}

struct V {
    float x, y, z;
};

V sub(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
// The order of the operands matters: cross(b, a) is the negative of cross(a, b), which would turn
// every face test below around.
V cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The header fields of an MD2 file, by their byte offsets.
struct Md2 {
    // The whole file is kept, because the offsets below count from its first byte and the
    // accessors decode on demand.
    std::vector<std::uint8_t> bytes;
    int skinWidth = 0, skinHeight = 0, frameSize = 0, vertices = 0, texCoords = 0, triangles = 0, commands = 0,
        frames = 0, texCoordOffset = 0, triangleOffset = 0, frameOffset = 0, commandOffset = 0, endOffset = 0;

    explicit Md2(const std::string& name) : bytes(readFile(Stage::generatedModels() + "/" + name + ".md2"))
    {
        // An MD2 header is 17 words of 4 bytes, 68 in all. With fewer bytes the fields keep their
        // zeros, so loops over triangles, vertices or frames do nothing.
        if (bytes.size() < 68)
            return;
        skinWidth = readI32(bytes, md2offset::SkinWidth);
        skinHeight = readI32(bytes, md2offset::SkinHeight);
        frameSize = readI32(bytes, md2offset::FrameSize);
        vertices = readI32(bytes, md2offset::VertexCount);
        texCoords = readI32(bytes, md2offset::TexCoordCount);
        triangles = readI32(bytes, md2offset::TriangleCount);
        commands = readI32(bytes, md2offset::CommandCount);
        frames = readI32(bytes, md2offset::FrameCount);
        texCoordOffset = readI32(bytes, md2offset::TexCoordOffset);
        triangleOffset = readI32(bytes, md2offset::TriangleOffset);
        frameOffset = readI32(bytes, md2offset::FrameOffset);
        commandOffset = readI32(bytes, md2offset::CommandOffset);
        endOffset = readI32(bytes, md2offset::EndOffset);
    }

    // A triangle takes 12 bytes: three 2-byte vertex indices, then three 2-byte texture coordinate
    // indices. Corner 1 of triangle 2 has its vertex index at 24 + 2 = 26 bytes into the block and
    // its texture coordinate index at 24 + 6 + 2 = 32.
    int vertexIndex(int triangle, int corner) const { return u16(bytes, triangleOffset + 12 * triangle + 2 * corner); }
    int texCoordIndex(int triangle, int corner) const
    {
        return u16(bytes, triangleOffset + 12 * triangle + 6 + 2 * corner);
    }

    // Decoded position in world axes, as the game maps them: world (x, y, z) = file (y, z, x).
    V position(int frame, int vertex) const
    {
        // A frame starts with three scale floats, three translation floats and a 16-byte name, 40
        // bytes together. Then come 4 bytes per vertex, of which the first three are the packed
        // coordinates. With scale 0.5 and translation -50, a byte of 200 decodes to 0.5 * 200 - 50
        // = 50.
        const std::size_t f = static_cast<std::size_t>(frameOffset) + static_cast<std::size_t>(frame) * frameSize;
        const std::size_t v = f + 40 + 4 * static_cast<std::size_t>(vertex);
        float file[3];
        for (int a = 0; a < 3; ++a)
            file[a] = f32(bytes, f + 4 * a) * bytes[v + a] + f32(bytes, f + 12 + 4 * a);
        // The axes are swapped only after decoding, since scale and translation are stored in the
        // file's own order.
        return {file[1], file[2], file[0]};
    }

    // The game's face normal, -((c0 - c1) x (c1 - c2)), not normalised.
    V faceNormal(int frame, int triangle) const
    {
        // The corner order sets the direction: corners (0,0,0), (1,0,0), (0,0,1) give (0,1,0),
        // facing up, and swapping the last two gives (0,-1,0). The length is twice the triangle's
        // area, so callers should rely on the sign only.
        const V c0 = position(frame, vertexIndex(triangle, 0));
        const V c1 = position(frame, vertexIndex(triangle, 1));
        const V c2 = position(frame, vertexIndex(triangle, 2));
        const V n = cross(sub(c0, c1), sub(c1, c2));
        return {-n.x, -n.y, -n.z};
    }

    V bounds(int frame, bool high) const
    {
        // Starts from a real vertex rather than from zero, which would wrongly widen a box that
        // does not contain the origin. The frame must therefore have at least one vertex. Each
        // axis is taken separately, so the result is a corner of the box and need not be a vertex.
        V b = position(frame, 0);
        for (int v = 1; v < vertices; ++v) {
            const V p = position(frame, v);
            b = high ? V{std::max(b.x, p.x), std::max(b.y, p.y), std::max(b.z, p.z)}
                     : V{std::min(b.x, p.x), std::min(b.y, p.y), std::min(b.z, p.z)};
        }
        return b;
    }
};

// A TGA file's header and its pixels decoded as stored (B, G, R[, A]).
struct Tga {
    int type = 0, width = 0, height = 0, bits = 0;
    std::vector<std::uint8_t> pixels;
    bool decodedExactly = false; // the pixel data ends exactly at the end of the file

    explicit Tga(const std::string& name)
    {
        const std::vector<std::uint8_t> b = readFile(Stage::generatedTextures() + "/" + name + ".tga");
        // A TGA header is 18 bytes; a shorter file leaves width 0 and decodedExactly false.
        if (b.size() < 18)
            return;
        type = b[2];
        width = u16(b, 12);
        height = u16(b, 14);
        bits = b[16];
        const std::size_t pixel = bits / 8;
        const std::size_t size = static_cast<std::size_t>(width) * height * pixel;
        // Byte 0 is the length of an optional identification field between the header and the
        // pixels.
        std::size_t at = 18 + b[0];
        // Type 2 is uncompressed, so the pixels are one block. If the file is too short, nothing
        // is copied and the final check fails.
        if (type == 2 && at + size <= b.size()) {
            pixels.assign(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + size));
            at += size;
        }
        // Type 10 is run-length encoded in packets. The low 7 bits of the packet's first byte hold
        // the count minus one, and the high bit marks a run. With 3-byte pixels, 0x83 reads 3
        // bytes and writes the pixel 4 times, while 0x03 reads 12 bytes as 4 separate pixels.
        while (type == 10 && pixels.size() < size && at < b.size()) {
            const int header = b[at++];
            const std::size_t count = static_cast<std::size_t>(header & 0x7F) + 1;
            const std::size_t literal = header & 0x80 ? pixel : count * pixel;
            // Checked before copying, both against the end of the file and against the size of the
            // image: a packet may not run past the last pixel. Returning here leaves
            // decodedExactly false.
            if (at + literal > b.size() || pixels.size() + count * pixel > size)
                return;
            // A run copies from the same place each time; a literal packet moves on by one pixel
            // per step.
            for (std::size_t i = 0; i < count; ++i)
                pixels.insert(pixels.end(), b.begin() + static_cast<std::ptrdiff_t>(header & 0x80 ? at : at + i * pixel),
                              b.begin() + static_cast<std::ptrdiff_t>((header & 0x80 ? at : at + i * pixel) + pixel));
            at += literal;
        }
        // Both halves count: the first catches missing pixels, the second left-over bytes after
        // the image.
        decodedExactly = pixels.size() == size && at == b.size();
    }

    // Valid only for 32-bit images, as it assumes 4 bytes per pixel with alpha last. Rows are
    // counted in the order they are stored.
    int alpha(int x, int y) const { return pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 3]; }
};

bool powerOfTwo(int v)
{
    // A power of two has a single bit set, which v - 1 clears: 64 & 63 is 0, but 96 & 95 is 64.
    // Zero would pass that test, so it is ruled out first; this also fails a texture whose header
    // was not read.
    return v > 0 && (v & (v - 1)) == 0;
}

TEST(GeneratedAssets, EveryModelAndTextureExists)
{
    for (const ModelEntry& model : Models) {
        EXPECT_GE(Md2(model.name).bytes.size(), 68u) << model.name;
        EXPECT_GT(Tga(model.name).width, 0) << model.name;
    }
    for (const char* texture : EffectTextures)
        EXPECT_GT(Tga(texture).width, 0) << texture;
}

TEST(GeneratedAssets, Md2HeadersAndBlocksAreConsistent)
{
    for (const ModelEntry& entry : Models) {
        SCOPED_TRACE(entry.name);
        const Md2 m(entry.name);
        ASSERT_GE(m.bytes.size(), 68u);
        EXPECT_EQ(std::string(m.bytes.begin(), m.bytes.begin() + 4), "IDP2");
        EXPECT_EQ(readI32(m.bytes, md2offset::Version), 8);
        EXPECT_EQ(m.frameSize, 40 + 4 * m.vertices);
        EXPECT_GE(m.frames, 1);
        EXPECT_LE(m.vertices, 10000); // the renderer's per-frame capacity
        // 3333 triangles have 9999 corners, which stays just within the 10000 above.
        EXPECT_LE(m.triangles, 3333);
        // Signed and 64 bits wide, like the block sums below, so that a negative offset compares
        // as negative and a huge count does not wrap around.
        const long long size = static_cast<long long>(m.bytes.size());
        const struct {
            long long offset, length;
        } blocks[] = {{m.texCoordOffset, 4LL * m.texCoords},
                      {m.triangleOffset, 12LL * m.triangles},
                      {m.frameOffset, static_cast<long long>(m.frameSize) * m.frames},
                      {m.commandOffset, 4LL * m.commands}};
        for (const auto& block : blocks) {
            EXPECT_GE(block.offset, 68);
            EXPECT_LE(block.offset + block.length, size);
        }
        EXPECT_EQ(m.endOffset, size);
        // Repeats the triangle block's limit as an ASSERT, because the EXPECT above lets the test
        // go on and the loop below would then read past the end.
        ASSERT_LE(m.triangleOffset + 12LL * m.triangles, size);
        for (int t = 0; t < m.triangles; ++t) {
            for (int k = 0; k < 3; ++k) {
                ASSERT_LT(m.vertexIndex(t, k), m.vertices) << "triangle " << t;
                ASSERT_LT(m.texCoordIndex(t, k), m.texCoords) << "triangle " << t;
            }
        }
        for (int c = 0; c < m.texCoords; ++c) {
            // Stored as signed 16-bit values: the bytes FF FF must count as -1 and fail, not as
            // 65535. The upper limits are inclusive, so a coordinate may lie on the skin's far
            // edge.
            const int s = static_cast<std::int16_t>(u16(m.bytes, m.texCoordOffset + 4 * c));
            const int t = static_cast<std::int16_t>(u16(m.bytes, m.texCoordOffset + 4 * c + 2));
            ASSERT_TRUE(s >= 0 && s <= m.skinWidth && t >= 0 && t <= m.skinHeight) << "texture coordinate " << c;
        }
    }
}

TEST(GeneratedAssets, GlCommandsDrawEveryTriangleOnce)
{
    for (const ModelEntry& entry : Models) {
        SCOPED_TRACE(entry.name);
        const Md2 m(entry.name);
        ASSERT_LE(m.commandOffset + 4LL * m.commands, static_cast<long long>(m.bytes.size()));
        // Counts 4-byte words from the start of the command list, not bytes.
        int word = 0;
        int drawn = 0;
        while (word < m.commands) {
            // Each command starts with a count, positive for a triangle strip and negative for a
            // fan, and 0 ends the list. Then follow three words per vertex: s, t and the vertex
            // index. A count of -5 is a fan of 5 vertices, taking 15 words and drawing 3
            // triangles.
            const int count = readI32(m.bytes, m.commandOffset + 4 * word++);
            if (count == 0)
                break;
            const int n = std::abs(count);
            // Must come before the loop, which reads the vertex words without further checks.
            ASSERT_LE(word + 3 * n, m.commands);
            for (int i = 0; i < n; ++i)
                ASSERT_LT(readI32(m.bytes, m.commandOffset + 4 * (word + 3 * i + 2)), m.vertices);
            // Strips and fans alike draw two triangles fewer than they have vertices.
            drawn += n - 2;
            word += 3 * n;
        }
        // The 0 word has been stepped over by now, so a 0 that comes too early leaves word below
        // the number of commands.
        EXPECT_EQ(word, m.commands) << "the list ends with its 0 word";
        EXPECT_EQ(drawn, m.triangles);
    }
}

TEST(GeneratedAssets, TriangleCountsSuitTheirRole)
{
    for (const ModelEntry& entry : Models) {
        const Md2 m(entry.name);
        switch (entry.role) {
        case Role::Figure:
            EXPECT_GE(m.triangles, 300) << entry.name;
            EXPECT_LE(m.triangles, 2200) << entry.name;
            EXPECT_GE(m.frames, 10) << entry.name << " needs a visible animation";
            break;
        // Two quads along each edge make 2 x 2 quads of two triangles each, hence the lower limit
        // of 8.
        case Role::Scenery:
            // A floor tile is cut no finer than its light needs: two quads along each edge.
            EXPECT_GE(m.triangles, 8) << entry.name;
            EXPECT_LE(m.triangles, 600) << entry.name;
            break;
        case Role::Startup:
            EXPECT_GE(m.triangles, 1) << entry.name;
            break;
        }
    }
}

TEST(GeneratedAssets, SkinsMatchTheirModelsAndDecodeExactly)
{
    for (const ModelEntry& entry : Models) {
        SCOPED_TRACE(entry.name);
        const Md2 m(entry.name);
        const Tga skin(entry.name);
        // The model's texture coordinates are in pixels of the size its header states, so a skin
        // of another size would not fit them.
        EXPECT_EQ(skin.width, m.skinWidth);
        EXPECT_EQ(skin.height, m.skinHeight);
        EXPECT_TRUE(powerOfTwo(skin.width) && powerOfTwo(skin.height));
        EXPECT_TRUE(skin.decodedExactly);
    }
    for (const char* name : EffectTextures) {
        const Tga texture(name);
        EXPECT_TRUE(powerOfTwo(texture.width) && powerOfTwo(texture.height)) << name;
        EXPECT_TRUE(texture.decodedExactly) << name;
    }
}

TEST(GeneratedAssets, AllFourTgaKindsAreUsed)
{
    // Pairs of type and bits per pixel. The sets must be equal, so an extra kind fails as well as
    // a missing one; an unread file would add the pair 0, 0.
    std::set<std::pair<int, int>> kinds;
    for (const ModelEntry& entry : Models) {
        const Tga t(entry.name);
        kinds.insert({t.type, t.bits});
    }
    for (const char* name : EffectTextures) {
        const Tga t(name);
        kinds.insert({t.type, t.bits});
    }
    const std::set<std::pair<int, int>> expected = {{2, 24}, {2, 32}, {10, 24}, {10, 32}};
    EXPECT_EQ(kinds, expected);
}

// The model spans its whole cell, x and z from -50 to 50.
void expectCoversCell(const Md2& model)
{
    // Looks at frame 0 and leaves the height to the caller, as a wall and a floor differ there.
    const V lo = model.bounds(0, false);
    const V hi = model.bounds(0, true);
    EXPECT_NEAR(lo.x, -50.0f, 0.01f);
    EXPECT_NEAR(hi.x, 50.0f, 0.01f);
    EXPECT_NEAR(lo.z, -50.0f, 0.01f);
    EXPECT_NEAR(hi.z, 50.0f, 0.01f);
}

TEST(GeneratedAssets, WallFillsItsCellWithFacesPointingOutward)
{
    const Md2 wall("wall");
    ASSERT_GT(wall.vertices, 0);
    expectCoversCell(wall);
    const V lo = wall.bounds(0, false);
    const V hi = wall.bounds(0, true);
    EXPECT_NEAR(lo.y, 0.0f, 0.01f);
    EXPECT_GE(hi.y, 100.0f - 0.01f);
    // The reference point for "outward" is the middle of the block at half its real height, since
    // the wall may be taller than 100.
    const V centre{0.0f, 0.5f * hi.y, 0.0f};
    for (int t = 0; t < wall.triangles; ++t) {
        const V a = wall.position(0, wall.vertexIndex(t, 0));
        const V b = wall.position(0, wall.vertexIndex(t, 1));
        const V c = wall.position(0, wall.vertexIndex(t, 2));
        const V middle{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
        // Positive when the normal points away from the centre. On the side at x = 50 the vector
        // from the centre has a positive x, so the normal's x must be positive too. A triangle
        // without area has a zero normal and fails.
        EXPECT_GT(dot(wall.faceNormal(0, t), sub(middle, centre)), 0.0f) << "triangle " << t;
    }
}

// Where the floor of one cell meets the floor of the next, whichever models the two cells hold, the tiles'
// edges must have their vertices in the same places: a vertex of one edge in the middle of the other's
// (a T-junction) lets the background show through a crack along the seam. Each edge's vertices are given by
// their place along it, in hundredths of a unit.
std::vector<std::set<int>> floorEdges(const Md2& model, int frame)
{
    std::vector<std::set<int>> edges(4); // x = -50, x = 50, z = -50, z = 50
    // Rounding to whole numbers lets positions that differ by a tiny float error compare equal:
    // 24.999 and 25.0 both become 2500. The set then merges vertices that share a place.
    auto hundredths = [](float along) { return static_cast<int>(std::lround(along * 100.0f)); };
    for (int i = 0; i < model.vertices; ++i) {
        const V p = model.position(frame, i);
        // Vertices above or below the floor cannot open a seam in it, so they are left out.
        if (std::fabs(p.y) > 0.01f)
            continue;
        // The two tests are independent because a corner belongs to two edges: (-50, 0, 50) is
        // entered as 5000 in edge 0 and as -5000 in edge 3.
        if (std::fabs(std::fabs(p.x) - 50.0f) < 0.01f)
            edges[p.x < 0 ? 0 : 1].insert(hundredths(p.z));
        if (std::fabs(std::fabs(p.z) - 50.0f) < 0.01f)
            edges[p.z < 0 ? 2 : 3].insert(hundredths(p.x));
    }
    return edges;
}

TEST(GeneratedAssets, FloorTilesOfNeighbouringCellsMeetVertexToVertex)
{
    const std::vector<std::set<int>> floor = floorEdges(Md2("floor"), 0);
    // Without this, a tile with no edge vertices would pass the comparisons below as equal empty
    // sets.
    ASSERT_GE(floor[0].size(), 2u);
    EXPECT_EQ(floor[0], floor[1]) << "the tile's west and east edges";
    EXPECT_EQ(floor[2], floor[3]) << "the tile's north and south edges";
    // Together with the two checks above this makes all four edges alike, so any side of a tile
    // fits any side of another.
    EXPECT_EQ(floor[0], floor[2]) << "the tile's edges along x and along z";
    for (const char* name : {"pillar", "crate", "goal"}) {
        const Md2 model(name);
        // Checked in each frame, as an animated model could otherwise open a seam partway through
        // its movement.
        for (int frame = 0; frame < model.frames; ++frame)
            EXPECT_EQ(floorEdges(model, frame), floor) << name << ", frame " << frame;
    }
}

TEST(GeneratedAssets, FloorCoversItsCellFacingUp)
{
    const Md2 floor("floor");
    ASSERT_GT(floor.vertices, 0);
    expectCoversCell(floor);
    // Lowest and highest point both at 0 means that the tile is flat.
    EXPECT_FLOAT_EQ(floor.bounds(0, false).y, 0.0f);
    EXPECT_FLOAT_EQ(floor.bounds(0, true).y, 0.0f);
    for (int t = 0; t < floor.triangles; ++t) {
        const V n = floor.faceNormal(0, t);
        EXPECT_GT(n.y, 0.0f) << "triangle " << t;
    }
}

// Every figure stands on the floor in every frame, has a believable height, and its last key frame
// (which the game never shows) repeats the first, so that the shown frames loop without a jump.
TEST(GeneratedAssets, FiguresStandOnTheFloorAndLoop)
{
    for (const ModelEntry& entry : Models) {
        if (entry.role != Role::Figure)
            continue;
        SCOPED_TRACE(entry.name);
        const Md2 m(entry.name);
        // With a single frame the last would be the first, and the loop check below would prove
        // nothing.
        ASSERT_GT(m.frames, 1);
        for (int f = 0; f < m.frames; ++f) {
            const float bottom = m.bounds(f, false).y;
            EXPECT_GT(bottom, -1.0f) << "frame " << f;
            EXPECT_LT(bottom, 3.0f) << "frame " << f;
        }
        // Taken as the top of frame 0 measured from y = 0, so a raised weapon counts here.
        const float height = m.bounds(0, true).y;
        EXPECT_GT(height, 60.0f);
        EXPECT_LT(height, 115.0f);
        float drift = 0.0f;
        for (int v = 0; v < m.vertices; ++v) {
            // Compares vertices of the same index, and the one that moved farthest decides.
            const V d = sub(m.position(m.frames - 1, v), m.position(0, v));
            drift = std::max(drift, std::sqrt(dot(d, d)));
        }
        EXPECT_LT(drift, 1.0f);
    }
}

// Measured at the top of the head: the highest point above the body's middle, so that a raised
// sword does not count.
TEST(GeneratedAssets, HeroIsAboutSeventyToEightyUnitsTall)
{
    for (const char* name : {"hero_running", "hero_fighting"}) {
        const Md2 hero(name);
        // Stays 0 if no vertex lies near the middle, which then fails the lower limit.
        float head = 0.0f;
        for (int v = 0; v < hero.vertices; ++v) {
            const V p = hero.position(0, v);
            if (std::fabs(p.x) < 10.0f && std::fabs(p.z) < 6.0f)
                head = std::max(head, p.y);
        }
        EXPECT_GE(head, 70.0f) << name;
        EXPECT_LE(head, 80.0f) << name;
    }
}

// The game draws all animations of a kind with the running model's skin, so they must share the
// texture coordinates and triangles of the running model exactly.
TEST(GeneratedAssets, AnimationsOfAKindShareOneTextureLayout)
{
    const std::vector<std::vector<std::string>> kinds = {
        {"hero_running", "hero_fighting"},
        {"ghoul_running", "ghoul_fighting", "ghoul_standing"},
        {"troll_running", "troll_fighting", "troll_standing"},
        {"zauberer_running", "zauberer_fighting", "zauberer_standing"},
    };
    for (const auto& kind : kinds) {
        // The running model must come first in each list, as the others are compared with it.
        const Md2 running(kind.front());
        for (std::size_t i = 1; i < kind.size(); ++i) {
            const Md2 other(kind[i]);
            // Both offsets must match before the bytes are compared, since std::equal reads as
            // many bytes from the other model as the running one's range holds. That range reaches
            // from the texture coordinates to the frames and so takes the triangles to lie between
            // them.
            ASSERT_EQ(other.texCoordOffset, running.texCoordOffset) << kind[i];
            ASSERT_EQ(other.frameOffset, running.frameOffset) << kind[i];
            EXPECT_TRUE(std::equal(running.bytes.begin() + running.texCoordOffset,
                                   running.bytes.begin() + running.frameOffset,
                                   other.bytes.begin() + other.texCoordOffset))
                << kind[i];
        }
    }
}

TEST(GeneratedAssets, FireIsASoftRoundGlow)
{
    const Tga fire("fire");
    // alpha() and the byte offsets below need 4 bytes per pixel and a complete image, so both are
    // asserted before any pixel is read.
    ASSERT_EQ(fire.bits, 32);
    ASSERT_TRUE(fire.decodedExactly);
    const int w = fire.width;
    const int h = fire.height;
    // The four corners and the middles of two sides must be fully transparent, or the square
    // outline of the texture would show.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1},
                               std::pair{w / 2, 0}, std::pair{0, h / 2}})
        EXPECT_EQ(fire.alpha(x, y), 0) << x << ", " << y;
    EXPECT_GT(fire.alpha(w / 2, h / 2), 240);
    // Samples halfway from the middle to the edge: at a width of 64, x = 48 against x = 32. The
    // glow must be weaker there but not yet gone.
    EXPECT_GT(fire.alpha(w / 2, h / 2), fire.alpha(w / 2 + w / 4, h / 2));
    EXPECT_GT(fire.alpha(w / 2 + w / 4, h / 2), 0);
    // Index of the pixel's blue byte; green follows at + 1 and red at + 2. The ring lies a third
    // of the width to the right, at x = 53 for a width of 64.
    const std::size_t centre = (static_cast<std::size_t>(h / 2) * w + w / 2) * 4;
    const std::size_t ring = (static_cast<std::size_t>(h / 2) * w + w / 2 + w / 3) * 4;
    EXPECT_GE(fire.pixels[centre + 2], fire.pixels[centre]) << "red at least blue in the middle";
    EXPECT_GT(fire.pixels[ring + 2], fire.pixels[ring]) << "warm towards the rim";
    // Green must fade from the middle to the ring, so the colour shifts towards red on the way
    // out.
    EXPECT_GT(static_cast<int>(fire.pixels[centre + 1]), static_cast<int>(fire.pixels[ring + 1]));
}

} // namespace
