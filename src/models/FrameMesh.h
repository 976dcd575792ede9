#pragma once

#include "render/Vec3.h"

#include <cstdint>
#include <vector>

// One key frame worked out for GL: three corners per triangle, in triangle order, with texture
// coordinates and smooth normals. Every render mode draws from these same arrays.
// Arrays are sized to the model (corners = 3 * triangles, normal sums = vertices per frame).
struct FrameMesh {
    std::vector<float> positions;           // 3 floats per corner
    std::vector<float> uvs;                 // 2 floats per corner
    std::vector<Vec3> normals;              // per corner
    std::vector<std::int32_t> vertexIndices; // MD2 vertex index of each corner
    std::vector<Vec3> normalSums;           // per MD2 vertex: sum of face normals, then normalised
    std::int32_t cornerCount = 0;
    std::int32_t uvCount = 0;
    std::int32_t indexCount = 0;
    std::int32_t triangleCount = 0;

    // Bytes of the CPU-side arrays.
    std::size_t memoryBytes() const;
};
