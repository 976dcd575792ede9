/*
 * Totals the CPU memory of a model: the file blocks, the packed vertices of each frame and the
 * arrays of each frame mesh, all by reserved capacity.
 */
#include "models/Md2Model.h"

std::size_t FrameMesh::memoryBytes() const
{
    return positions.capacity() * sizeof(float) + uvs.capacity() * sizeof(float) +
           normals.capacity() * sizeof(Vec3) + vertexIndices.capacity() * sizeof(std::int32_t) +
           normalSums.capacity() * sizeof(Vec3);
}

// The skin, the display lists and the buffer objects are not part of the sum.
std::size_t Md2Model::memoryBytes() const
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
