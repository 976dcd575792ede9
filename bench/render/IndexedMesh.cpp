/*
 * Turns the unindexed corners of a model's key frames into shared vertices with an index list. The
 * pairs are found once from the triangles, and the same chosen corners then pick the data out of
 * each key frame, so one index list fits them all.
 */
#include "IndexedMesh.h"

#include "models/Md2Mesh.h"

#include <unordered_map>

IndexedMesh IndexedMesh::build(const Md2Mesh& mesh)
{
    IndexedMesh indexed;
    if (mesh.frameMeshes.empty())
        return indexed;
    const FrameMesh& first = mesh.frameMeshes.front();
    const std::size_t corners = static_cast<std::size_t>(first.cornerCount);
    // The loop below reads one triangle per three corners, so a mesh where the two disagree gives
    // an empty result.
    if (corners != mesh.triangles.size() * 3)
        return indexed;
    std::unordered_map<std::uint32_t, std::uint32_t> pairOf; // (vertex << 16 | texture coordinate) -> pair
    std::vector<std::size_t> cornerOfPair;                    // a corner where each pair is drawn
    indexed.indices.reserve(corners);
    for (std::size_t c = 0; c < corners; ++c) {
        const Md2Triangle& triangle = mesh.triangles[c / 3];
        // Vertex 3 with texture coordinate 5 gives 3 * 65536 + 5 = 196613. Both numbers must fit
        // in 16 bits for the keys to stay distinct.
        const std::uint32_t key = static_cast<std::uint32_t>(triangle.vertex[c % 3]) << 16 | triangle.texCoord[c % 3];
        // emplace keeps an existing entry, so a repeated pair gets its first number: pairs A B C C
        // B D give indices 0 1 2 2 1 3 and chosen corners 0 1 2 5.
        const auto found = pairOf.emplace(key, static_cast<std::uint32_t>(cornerOfPair.size()));
        if (found.second)
            cornerOfPair.push_back(c);
        indexed.indices.push_back(found.first->second);
    }
    indexed.pairCount = cornerOfPair.size();
    indexed.triangleCount = first.triangleCount;
    indexed.uvs.reserve(indexed.pairCount * 2);
    for (std::size_t corner : cornerOfPair) {
        indexed.uvs.push_back(first.uvs[corner * 2]);
        indexed.uvs.push_back(first.uvs[corner * 2 + 1]);
    }
    // The corners chosen in the first frame are used to read all the others, so a frame of another
    // size makes the whole result empty.
    for (const FrameMesh& frame : mesh.frameMeshes)
        if (frame.cornerCount != first.cornerCount)
            return IndexedMesh{};
    indexed.frames.resize(mesh.frameMeshes.size());
    for (std::size_t f = 0; f < mesh.frameMeshes.size(); ++f) {
        const FrameMesh& frame = mesh.frameMeshes[f];
        std::vector<float>& out = indexed.frames[f];
        out.reserve(indexed.pairCount * FloatsPerPair);
        for (std::size_t corner : cornerOfPair) {
            out.insert(out.end(), &frame.positions[corner * 3], &frame.positions[corner * 3] + 3);
            const Vec3& n = frame.normals[corner];
            out.insert(out.end(), {n.x, n.y, n.z});
        }
    }
    return indexed;
}

std::size_t IndexedMesh::bufferBytes() const
{
    // With 36 corners, 24 pairs and one key frame this is 72 bytes of 16-bit indices, 192 of
    // texture coordinates and 576 of frame data, 840 in all.
    std::size_t bytes = indices.size() * (shortIndices() ? sizeof(std::uint16_t) : sizeof(std::uint32_t)) +
                        uvs.size() * sizeof(float);
    for (const std::vector<float>& frame : frames)
        bytes += frame.size() * sizeof(float);
    return bytes;
}
