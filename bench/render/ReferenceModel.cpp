/*
 * Puts an indexed mesh into GL buffers and draws its key frames from them, either one frame with
 * fixed function or two frames through a shader. Both ways set up their arrays from the same
 * interleaved layout, share drawElements for the indexed call and report the same counts. Each
 * draw leaves its arrays disabled and no buffer bound, since the game's own drawing uses the same
 * GL context.
 */
#include "ReferenceModel.h"

#include "BlendShader.h"
#include "render/BufferObjects.h"

#include <cstdint>

namespace {

constexpr GLsizei PairStride = static_cast<GLsizei>(IndexedMesh::FloatsPerPair * sizeof(float));
// With a buffer bound, GL takes the pointer argument as a byte offset; the normal follows three
// position floats, so it starts at byte 12.
const void* const NormalOffset = reinterpret_cast<const void*>(3 * sizeof(float));

GlBuffer uploadFloats(const std::vector<float>& values)
{
    return GlBuffer::upload(values.data(), values.size() * sizeof(float));
}

// Leaves no buffer bound, so that the game's client-memory arrays keep working.
void bindNoBuffers()
{
    const BufferObjects& gl = BufferObjects::current();
    gl.bindBuffer(GL_ARRAY_BUFFER_ARB, 0);
    gl.bindBuffer(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
}

} // namespace

ReferenceModel ReferenceModel::upload(const IndexedMesh& mesh)
{
    ReferenceModel model;
    // The buffer functions are loaded only for a mesh that has something to upload. A model
    // returned here has no frames, so the range checks in both draw methods reject every frame
    // number.
    if (mesh.frames.empty() || mesh.indices.empty() || !BufferObjects::load().available())
        return model;
    if (mesh.shortIndices()) {
        // Copied into 16-bit values because GL reads the index buffer in exactly the type given to
        // glDrawElements; indexType must match what was uploaded.
        const std::vector<std::uint16_t> shorts(mesh.indices.begin(), mesh.indices.end());
        model.indices = GlBuffer::upload(shorts.data(), shorts.size() * sizeof(std::uint16_t));
        model.indexType = GL_UNSIGNED_SHORT;
    } else {
        model.indices = GlBuffer::upload(mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t));
        model.indexType = GL_UNSIGNED_INT;
    }
    model.indexCount = static_cast<GLsizei>(mesh.indices.size());
    model.uvs = uploadFloats(mesh.uvs);
    for (const std::vector<float>& frame : mesh.frames)
        model.frames.push_back(uploadFloats(frame));
    bindNoBuffers();
    model.bytes = mesh.bufferBytes();
    return model;
}

void ReferenceModel::drawElements() const
{
    BufferObjects::current().bindBuffer(GL_ELEMENT_ARRAY_BUFFER_ARB, indices.get());
    // The null pointer means offset 0 in the index buffer bound just above, not client memory.
    glDrawElements(GL_TRIANGLES, indexCount, indexType, nullptr);
    bindNoBuffers();
}

DrawStats ReferenceModel::drawIndexed(std::size_t frame) const
{
    if (frame >= frames.size())
        return DrawStats{};
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // A gl...Pointer call records the array buffer bound at that moment, so each bind must come
    // before the pointers that read from it. Binding the uvs later doesn't disturb the positions
    // and normals.
    frames[frame].bind();
    glVertexPointer(3, GL_FLOAT, PairStride, nullptr);
    glNormalPointer(GL_FLOAT, PairStride, NormalOffset);
    uvs.bind();
    glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
    drawElements();
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    return stats();
}

DrawStats ReferenceModel::drawBlended(const BlendShader& shader, std::size_t frameA, std::size_t frameB,
                                      float blend) const
{
    if (frameA >= frames.size() || frameB >= frames.size())
        return DrawStats{};
    const ShaderProcs& gl = shader.procs();
    const GLuint attributes[] = {BlendShader::PositionA, BlendShader::NormalA, BlendShader::PositionB,
                                 BlendShader::NormalB, BlendShader::TexCoord};
    shader.use(blend);
    for (GLuint attribute : attributes)
        gl.enableVertexAttribArray(attribute);
    // frameA and frameB may be the same: both attribute pairs then read one buffer, and any blend
    // factor mixes equal values.
    frames[frameA].bind();
    gl.vertexAttribPointer(BlendShader::PositionA, 3, GL_FLOAT, GL_FALSE, PairStride, nullptr);
    gl.vertexAttribPointer(BlendShader::NormalA, 3, GL_FLOAT, GL_FALSE, PairStride, NormalOffset);
    frames[frameB].bind();
    gl.vertexAttribPointer(BlendShader::PositionB, 3, GL_FLOAT, GL_FALSE, PairStride, nullptr);
    gl.vertexAttribPointer(BlendShader::NormalB, 3, GL_FLOAT, GL_FALSE, PairStride, NormalOffset);
    uvs.bind();
    gl.vertexAttribPointer(BlendShader::TexCoord, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    drawElements();
    // Enabled attribute arrays are context state and would otherwise stay on for later draws.
    for (GLuint attribute : attributes)
        gl.disableVertexAttribArray(attribute);
    shader.stop();
    return stats();
}
