#pragma once

#include "IndexedMesh.h"
#include "render/DrawStats.h"
#include "render/GlBuffer.h"

#include <cstddef>
#include <vector>

class BlendShader;

// The GL buffers of one model for the bench's reference paths, uploaded from its IndexedMesh: one
// interleaved buffer of positions and normals per key frame, the texture coordinates once, and the index
// buffer once (16-bit when the pairs allow). Owns them through GlBuffer, so they count in GlObjectCounts
// and are deleted with it; move-only.
class ReferenceModel {
public:
    // Empty (no frames) when the mesh has none or the driver offers no buffer objects.
    static ReferenceModel upload(const IndexedMesh& mesh);

    // Key frame `frame` with fixed function: glDrawElements from the buffers.
    DrawStats drawIndexed(std::size_t frame) const;
    // Key frames `frameA` and `frameB` blended by `blend` in the shader, which must be built.
    DrawStats drawBlended(const BlendShader& shader, std::size_t frameA, std::size_t frameB, float blend) const;

    std::size_t frameCount() const { return frames.size(); }
    std::size_t bufferBytes() const { return bytes; }

private:
    DrawStats stats() const { return DrawStats{indexCount, indexCount / 3}; }
    void drawElements() const;

    std::vector<GlBuffer> frames;
    GlBuffer uvs;
    GlBuffer indices;
    GLenum indexType = GL_UNSIGNED_SHORT;
    GLsizei indexCount = 0;
    std::size_t bytes = 0;
};
