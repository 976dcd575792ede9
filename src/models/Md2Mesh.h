#pragma once

#include "models/FrameMesh.h"
#include "models/Md2Format.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What an MD2 file holds, read and checked, and its key frames worked out into frame meshes: the part of
// a model that needs no GL, shared by the game's models, the tools and the fuzz targets.
struct Md2Mesh {
    // Limits beyond which a file is taken as broken rather than allocated for. Triangle indices are 16-bit,
    // so more vertices could never be used; the corner limit bounds the derived frame meshes
    // (frames x triangles x 3 corners, about 36 bytes each).
    static constexpr std::int32_t MaxVertices = 65536;
    static constexpr std::int32_t MaxFrames = 65536;
    static constexpr std::int64_t MaxCorners = std::int64_t{1} << 23;

    float skinWidth = 0.0f;
    float skinHeight = 0.0f;
    std::int32_t vertexCount = 0;
    std::int32_t texCoordCount = 0;
    std::vector<Md2TexCoord> texCoords;
    std::int32_t triangleCount = 0;
    std::vector<Md2Triangle> triangles;
    std::int32_t frameCount = 0;
    std::vector<Md2Frame> frames;
    std::int32_t commandCount = 0;
    std::vector<std::int32_t> commands;
    std::vector<FrameMesh> frameMeshes; // one per key frame, once built

    // Fills the file part from the bytes (no frame meshes yet). Returns an empty string on success, else the
    // reason; `headerOk` tells whether identifier and version passed. Every count, offset and index is
    // checked against the bytes before it is used.
    static std::string parse(const std::vector<std::uint8_t>& bytes, Md2Mesh& mesh, bool& headerOk);
    // Works every key frame out into a FrameMesh: positions with the file's z-up turned y-up, texture
    // coordinates and smooth normals from the faces.
    void buildFrameMeshes();
    // Bytes of the CPU-side data: file blocks and frame meshes.
    std::size_t memoryBytes() const;
};
