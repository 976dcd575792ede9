#pragma once

#include "models/FrameMesh.h"
#include "models/Md2Format.h"
#include "render/GlDisplayLists.h"
#include "textures/TextureSet.h"

#include <cstdint>
#include <memory>
#include <vector>

// A loaded MD2 model: the file's blocks as read, its skin, the derived render data and its animation state.
class Md2Model {
public:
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
    std::unique_ptr<TextureSet> skin;

    std::vector<FrameMesh> frameMeshes; // one per key frame
    GlDisplayLists displayLists;        // one per key frame

    float currentFrame = 0.0f;
    float frameStep = 1.0f;
    double lastAdvanceTime = 0.0;

    // Bytes of the CPU-side data: file blocks and frame meshes.
    std::size_t memoryBytes() const;
};
