/*
 * Adds up the heap bytes reserved by one key frame's arrays, going by capacity, not size.
 */
#include "models/FrameMesh.h"

std::size_t FrameMesh::memoryBytes() const
{
    return positions.capacity() * sizeof(float) + uvs.capacity() * sizeof(float) +
           normals.capacity() * sizeof(Vec3) + vertexIndices.capacity() * sizeof(std::int32_t) +
           normalSums.capacity() * sizeof(Vec3);
}
