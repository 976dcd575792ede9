/*
 * Turns the bytes of an MD2 file into a checked mesh, then works its key frames out into arrays
 * ready for drawing. Parsing goes header, counts, block bounds, block contents, triangle indices,
 * and each stage relies on the ones before it. Building the frame meshes is a separate, later step
 * that reads only the parsed blocks. It expands each triangle into three corners of its own and
 * averages face normals per vertex, so that neighbouring faces shade smoothly.
 */
#include "models/Md2Mesh.h"

#include "platform/ByteReader.h"

#include <string>

// Every block is checked against the file length before it is read, so the reads below cannot run short.
namespace {

// Returns an empty string when the counts are usable, else the reason. Negative counts are refused
// first, because the later code casts the counts to unsigned sizes, where -1 would become a huge
// number.
std::string checkCounts(const Md2Header& header)
{
    if (header.vertexCount < 0 || header.texCoordCount < 0 || header.triangleCount < 0 ||
        header.commandCount < 0 || header.frameCount < 0)
        return "Negative count in model header";
    if (header.frameCount == 0)
        return "Model has no key frames";
    if (header.vertexCount > Md2Mesh::MaxVertices)
        return "Too many vertices in model (" + std::to_string(header.vertexCount) + ")";
    if (header.frameCount > Md2Mesh::MaxFrames)
        return "Too many key frames in model (" + std::to_string(header.frameCount) + ")";
    // Widened to 64 bits before multiplying, since the product can exceed 32 bits. For example,
    // 198 frames of 640 triangles give 198 * 640 * 3 = 380160 corners, well below the limit of
    // 8388608.
    const std::int64_t corners = std::int64_t{header.frameCount} * header.triangleCount * 3;
    if (corners > Md2Mesh::MaxCorners)
        return "Model too large (" + std::to_string(header.frameCount) + " frames of " +
               std::to_string(header.triangleCount) + " triangles)";
    // The skin size divides every texture coordinate later on, so zero must not get through.
    if (header.skinWidth <= 0 || header.skinHeight <= 0)
        return "Invalid skin size in model header";
    return "";
}

// A model with 100 vertices takes 40 + 4 * 100 = 440 bytes per frame.
std::size_t frameRecordSize(std::int32_t vertexCount)
{
    return Md2Frame::HeaderSize + Md2PackedVertex::Size * static_cast<std::size_t>(vertexCount);
}

// Nothing is read from a block without records, so its offset is never used and may point anywhere.
bool blockFits(const ByteReader& in, std::int32_t offset, std::int32_t count, std::size_t recordSize)
{
    if (count == 0)
        return true;
    return offset >= 0 && in.fits(static_cast<std::size_t>(offset), static_cast<std::size_t>(count), recordSize);
}

// Needs counts that checkCounts has accepted, as the frame record size is worked out from the
// vertex count. Names the first block that does not fit, or returns an empty string.
std::string checkBlocks(const Md2Header& header, const ByteReader& in)
{
    struct Block {
        const char* name;
        std::int32_t offset;
        std::int32_t count;
        std::size_t recordSize;
    };
    const Block blocks[] = {
        {"texture coordinates", header.texCoordOffset, header.texCoordCount, Md2TexCoord::Size},
        {"triangles", header.triangleOffset, header.triangleCount, Md2Triangle::Size},
        {"frames", header.frameOffset, header.frameCount, frameRecordSize(header.vertexCount)},
        {"GL commands", header.commandOffset, header.commandCount, 4},
    };
    for (const Block& block : blocks) {
        if (!blockFits(in, block.offset, block.count, block.recordSize))
            return std::string("Model ") + block.name + " lie beyond the end of the file";
    }
    return "";
}

// The results of the single reads are ignored here and in the other block readers, because
// checkBlocks has already shown that the whole block is present.
void readTexCoords(ByteReader& in, const Md2Header& header, Md2Mesh& mesh)
{
    in.seek(static_cast<std::size_t>(header.texCoordOffset));
    mesh.texCoords.resize(static_cast<std::size_t>(header.texCoordCount));
    for (Md2TexCoord& tc : mesh.texCoords) {
        in.i16(tc.s);
        in.i16(tc.t);
    }
}

void readTriangles(ByteReader& in, const Md2Header& header, Md2Mesh& mesh)
{
    in.seek(static_cast<std::size_t>(header.triangleOffset));
    mesh.triangles.resize(static_cast<std::size_t>(header.triangleCount));
    for (Md2Triangle& triangle : mesh.triangles) {
        // All three vertex indices come before the three texture-coordinate indices in the record;
        // they are not interleaved by corner.
        for (std::uint16_t& v : triangle.vertex)
            in.u16(v);
        for (std::uint16_t& t : triangle.texCoord)
            in.u16(t);
    }
}

// Frames follow one another at 40 + 4 * vertexCount bytes; the header's frame size is not consulted.
void readFrames(ByteReader& in, const Md2Header& header, Md2Mesh& mesh)
{
    in.seek(static_cast<std::size_t>(header.frameOffset));
    mesh.frames.resize(static_cast<std::size_t>(header.frameCount));
    for (Md2Frame& frame : mesh.frames) {
        for (float& s : frame.scale)
            in.f32(s);
        for (float& t : frame.translate)
            in.f32(t);
        in.bytes(reinterpret_cast<std::uint8_t*>(frame.name), sizeof frame.name);
        // The header's vertex count applies to every frame, so a triangle index valid for one
        // frame is valid for all of them.
        frame.vertices.resize(static_cast<std::size_t>(header.vertexCount));
        for (Md2PackedVertex& v : frame.vertices) {
            in.u8(v.x);
            in.u8(v.y);
            in.u8(v.z);
            in.u8(v.normalIndex);
        }
    }
}

void readCommands(ByteReader& in, const Md2Header& header, Md2Mesh& mesh)
{
    in.seek(static_cast<std::size_t>(header.commandOffset));
    mesh.commands.resize(static_cast<std::size_t>(header.commandCount));
    for (std::int32_t& word : mesh.commands)
        in.i32(word);
}

// Runs once the triangles are read, since the indices are only known then. An index equal to the
// count is already out of range: with 100 vertices the last usable index is 99.
std::string checkTriangles(const Md2Mesh& mesh)
{
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
        for (int k = 0; k < 3; ++k) {
            const Md2Triangle& triangle = mesh.triangles[t];
            if (triangle.vertex[k] >= mesh.vertexCount)
                return "Triangle " + std::to_string(t) + " uses vertex " + std::to_string(triangle.vertex[k]) +
                       " of " + std::to_string(mesh.vertexCount);
            if (triangle.texCoord[k] >= mesh.texCoordCount)
                return "Triangle " + std::to_string(t) + " uses texture coordinate " +
                       std::to_string(triangle.texCoord[k]) + " of " + std::to_string(mesh.texCoordCount);
        }
    }
    return "";
}


Vec3 subtract(const Vec3& a, const Vec3& b)
{
    return Vec3(a.x - b.x, a.y - b.y, a.z - b.z);
}

Vec3 cross(const Vec3& a, const Vec3& b)
{
    return Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// The file's frame is z-up: its y becomes x, its z becomes y and its x becomes z.
Vec3 cornerPosition(const Md2Frame& frame, std::uint16_t vertexIndex)
{
    // An index outside the frame falls back to a vertex of zero bytes, which lands on the frame's
    // translate. Otherwise a byte of 40 with scale 0.5 and translate -10 gives 0.5 * 40 - 10 = 10
    // on that axis. The axes are exchanged in a cycle, which is a rotation and not a mirroring, so
    // the winding of the triangles is kept.
    const Md2PackedVertex v = vertexIndex < frame.vertices.size() ? frame.vertices[vertexIndex] : Md2PackedVertex{};
    return Vec3(frame.translate[1] + frame.scale[1] * static_cast<float>(v.y),
                frame.translate[2] + frame.scale[2] * static_cast<float>(v.z),
                frame.translate[0] + frame.scale[0] * static_cast<float>(v.x));
}

// Points to the side from which the corners run clockwise: the side the game shows, since it culls
// GL's (counter-clockwise) front faces.
Vec3 faceNormal(const Vec3& c0, const Vec3& c1, const Vec3& c2)
{
    // For corners (0,0,0), (1,0,0), (0,1,0), counter-clockwise seen from +z, the edges are
    // (-1,0,0) and (1,-1,0) and their cross product is (0,0,1). The negation below turns it to
    // (0,0,-1), the clockwise side.
    Vec3 n = cross(subtract(c0, c1), subtract(c1, c2));
    n.normalize();
    return Vec3(-n.x, -n.y, -n.z);
}

// Works in two passes: the first writes the corners and adds each face normal to its three
// vertices, the second copies the finished vertex normals to the corners. Corner k of triangle t
// ends up at index 3 * t + k in every per-corner array.
void buildFrameMesh(const Md2Mesh& model, const Md2Frame& frame, FrameMesh& mesh)
{
    const std::size_t corners = model.triangles.size() * 3;
    mesh.positions.assign(corners * 3, 0.0f);
    mesh.uvs.assign(corners * 2, 0.0f);
    mesh.normals.assign(corners, Vec3());
    mesh.vertexIndices.assign(corners, 0);
    mesh.normalSums.assign(frame.vertices.size(), Vec3());
    mesh.cornerCount = mesh.uvCount = mesh.indexCount = mesh.triangleCount = 0;

    for (const Md2Triangle& triangle : model.triangles) {
        Vec3 c[3];
        for (int k = 0; k < 3; ++k) {
            // The running corner count is also the write index, so it may only be raised after all
            // the arrays have been filled for this corner.
            const std::size_t i = static_cast<std::size_t>(mesh.cornerCount);
            c[k] = cornerPosition(frame, triangle.vertex[k]);
            mesh.positions[i * 3] = c[k].x;
            mesh.positions[i * 3 + 1] = c[k].y;
            mesh.positions[i * 3 + 2] = c[k].z;
            const Md2TexCoord tc = triangle.texCoord[k] < model.texCoords.size() ? model.texCoords[triangle.texCoord[k]]
                                                                                 : Md2TexCoord{};
            // Skin pixels become fractions of the skin: s = 64 on a skin 256 wide gives 0.25. The
            // skin sizes are kept as floats, so this is no integer division.
            mesh.uvs[i * 2] = static_cast<float>(tc.s) / model.skinWidth;
            mesh.uvs[i * 2 + 1] = static_cast<float>(tc.t) / model.skinHeight;
            mesh.vertexIndices[i] = triangle.vertex[k];
            ++mesh.cornerCount;
            ++mesh.uvCount;
            ++mesh.indexCount;
        }
        ++mesh.triangleCount;
        // The normal has been normalised before it is added, so a large face weighs no more than a
        // small one in the average.
        const Vec3 n = faceNormal(c[0], c[1], c[2]);
        for (std::uint16_t v : triangle.vertex) {
            if (v < mesh.normalSums.size())
                mesh.normalSums[v].add(n.x, n.y, n.z);
        }
    }
    // Must wait until every triangle has been added: a vertex shared by the first and the last
    // triangle has only part of its sum before that.
    for (Vec3& sum : mesh.normalSums)
        sum.normalize();
    for (std::size_t i = 0; i < corners; ++i) {
        const std::size_t v = static_cast<std::size_t>(mesh.vertexIndices[i]);
        if (v < mesh.normalSums.size())
            mesh.normals[i] = mesh.normalSums[v];
    }
}

} // namespace

// On failure the mesh may already be partly or wholly filled, so a caller has to look at the
// returned reason before using it.
std::string Md2Mesh::parse(const std::vector<std::uint8_t>& bytes, Md2Mesh& mesh, bool& headerOk)
{
    ByteReader in(bytes);
    Md2Header header;
    // A partial read leaves the missing fields 0, so a short file of another kind fails the identifier test.
    const bool complete = header.read(in);
    // Set before the truncation test, so that a caller can tell a file of another kind from a
    // broken MD2 file. A file cut off after its first two fields still passes here and is then
    // reported as truncated.
    headerOk = header.identifier == Md2Header::Identifier && header.version == Md2Header::Version;
    if (!headerOk)
        return "Not an MD2 file";
    if (!complete)
        return "Model header truncated";
    // The counts come first because the block check multiplies them by record sizes.
    std::string reason = checkCounts(header);
    if (reason.empty())
        reason = checkBlocks(header, in);
    if (!reason.empty())
        return reason;

    mesh.skinWidth = static_cast<float>(header.skinWidth);
    mesh.skinHeight = static_cast<float>(header.skinHeight);
    mesh.vertexCount = header.vertexCount;
    mesh.texCoordCount = header.texCoordCount;
    mesh.triangleCount = header.triangleCount;
    mesh.frameCount = header.frameCount;
    mesh.commandCount = header.commandCount;
    readTexCoords(in, header, mesh);
    readTriangles(in, header, mesh);
    readFrames(in, header, mesh);
    readCommands(in, header, mesh);
    // The index check is the last step, and its reason, empty when all is well, becomes the result
    // of the whole parse.
    return checkTriangles(mesh);
}

// Needs a parsed mesh. Clearing first makes a repeated call start afresh, and it invalidates
// pointers into the earlier frame meshes.
void Md2Mesh::buildFrameMeshes()
{
    frameMeshes.clear();
    frameMeshes.resize(frames.size());
    for (std::size_t f = 0; f < frames.size(); ++f)
        buildFrameMesh(*this, frames[f], frameMeshes[f]);
}

// The sizes of the frame and mesh structs cover only the structs themselves; the arrays they own
// lie elsewhere on the heap and are added by the two loops.
std::size_t Md2Mesh::memoryBytes() const
{
    std::size_t bytes = texCoords.capacity() * sizeof(Md2TexCoord) + triangles.capacity() * sizeof(Md2Triangle) +
                        commands.capacity() * sizeof(std::int32_t) + frames.capacity() * sizeof(Md2Frame) +
                        frameMeshes.capacity() * sizeof(FrameMesh);
    for (const Md2Frame& frame : frames)
        bytes += frame.vertices.capacity() * sizeof(Md2PackedVertex);
    for (const FrameMesh& mesh : frameMeshes)
        bytes += mesh.memoryBytes();
    return bytes;
}
