#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Md2Mesh;

// The frame meshes of a model laid out for indexed drawing, without GL: every distinct pair of MD2 vertex
// and texture coordinate appears once, and each corner (three per triangle, in triangle order) names its
// pair. The indices and the texture coordinates hold for every key frame; per key frame there is one
// interleaved array of position and normal per pair. Built from Md2Mesh::frameMeshes.
struct IndexedMesh {
    static constexpr std::size_t FloatsPerPair = 6; // x y z, then the normal's x y z
    static constexpr std::size_t MaxShortPairs = 65536;

    std::size_t pairCount = 0;
    std::int32_t triangleCount = 0;
    std::vector<std::uint32_t> indices;     // one per corner
    std::vector<float> uvs;                 // 2 per pair
    std::vector<std::vector<float>> frames; // per key frame: FloatsPerPair per pair

    // Empty (no corners) for a mesh without frame meshes.
    static IndexedMesh build(const Md2Mesh& mesh);
    // True when every index fits in 16 bits, as the GL index buffer then holds them.
    bool shortIndices() const { return pairCount <= MaxShortPairs; }
    // Bytes of the GL buffers made from it: the frames, the texture coordinates and the index buffer.
    std::size_t bufferBytes() const;
};
