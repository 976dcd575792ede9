/*
 * Prepares a model's key frames for GL and draws the current one in the chosen render mode.
 * buildRenderData works out the frame meshes, then compiles a display list and, where supported,
 * uploads three buffers for each; lists, buffers and meshes share the key frame index. Drawing
 * picks the mesh from currentFrame and falls back to a plainer path when the list or buffers of
 * that frame are absent. Both building and drawing need a current GL context.
 */
#include "models/ModelRenderer.h"

#include "models/Md2Model.h"
#include "platform/Console.h"
#include "platform/Gl.h"
#include "render/BufferObjects.h"
#include "render/GlExtensions.h"

namespace {

constexpr std::size_t PositionBytes = 3 * sizeof(float);
constexpr std::size_t UvBytes = 2 * sizeof(float);
constexpr std::size_t NormalBytes = sizeof(Vec3);
static_assert(sizeof(Vec3) == 3 * sizeof(float), "normals are sent to GL as packed float triples");

void sendImmediate(const FrameMesh& mesh)
{
    glBegin(GL_TRIANGLES);
    for (std::int32_t i = 0; i < mesh.cornerCount; ++i) {
        glTexCoord2fv(&mesh.uvs[static_cast<std::size_t>(i) * 2]);
        glNormal3fv(&mesh.normals[static_cast<std::size_t>(i)].x);
        // The vertex call must come last: it emits the corner with the texture coordinate and
        // normal set just before.
        glVertex3fv(&mesh.positions[static_cast<std::size_t>(i) * 3]);
    }
    glEnd();
}

void enableArrays()
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
}

void disableArrays()
{
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
}

// While a buffer is bound, GL takes the array pointers as offsets into it, so client-memory arrays
// need buffer 0. Without buffer object support nothing can be bound and the call is left out.
void bindNoBuffer()
{
    const BufferObjects& gl = BufferObjects::current();
    if (gl.available())
        gl.bindBuffer(GL_ARRAY_BUFFER_ARB, 0);
}

void sendClientArrays(const FrameMesh& mesh)
{
    bindNoBuffer();
    enableArrays();
    glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
    glVertexPointer(3, GL_FLOAT, 0, mesh.positions.data());
    glTexCoordPointer(2, GL_FLOAT, 0, mesh.uvs.data());
    glDrawArrays(GL_TRIANGLES, 0, mesh.cornerCount);
    disableArrays();
}

// Leaves no buffer bound, so that client-memory arrays drawn elsewhere keep working.
void sendBufferObjects(const FrameBuffers& buffers, const FrameMesh& mesh)
{
    enableArrays();
    // Each pointer call records the buffer bound at that moment, so each bind must directly
    // precede its own pointer call. The null pointers mean offset 0 in that buffer.
    buffers.normalBuffer.bind();
    glNormalPointer(GL_FLOAT, 0, nullptr);
    buffers.positionBuffer.bind();
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    buffers.uvBuffer.bind();
    glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
    glDrawArrays(GL_TRIANGLES, 0, mesh.cornerCount);
    disableArrays();
    bindNoBuffer();
}

// Needs the frame meshes. A list keeps its own copy of the corners, so later changes to a mesh do
// not show in DisplayLists mode until the lists are compiled again.
void compileDisplayLists(Md2Model& model)
{
    model.displayLists = GlDisplayLists::generate(static_cast<GLsizei>(model.frameMeshes.size()));
    for (GLsizei f = 0; f < model.displayLists.size(); ++f) {
        glNewList(model.displayLists[f], GL_COMPILE);
        sendImmediate(model.frameMeshes[static_cast<std::size_t>(f)]);
        glEndList();
    }
}

// When buffer objects cannot be had, frameBuffers is left as it was, empty for a new model, and
// drawModel then uses client arrays.
void uploadBuffers(Md2Model& model)
{
    if (!hasVertexBufferObject("GL_ARB_vertex_buffer_object")) {
        Console::line("VBOs are NOT supported!");
        return;
    }
    if (!BufferObjects::load().available())
        return;
    model.frameBuffers.resize(model.frameMeshes.size());
    for (std::size_t f = 0; f < model.frameMeshes.size(); ++f) {
        const FrameMesh& mesh = model.frameMeshes[f];
        FrameBuffers& buffers = model.frameBuffers[f];
        const std::size_t corners = static_cast<std::size_t>(mesh.cornerCount);
        buffers.positionBuffer = GlBuffer::upload(mesh.positions.data(), corners * PositionBytes);
        buffers.uvBuffer = GlBuffer::upload(mesh.uvs.data(), corners * UvBytes);
        buffers.normalBuffer = GlBuffer::upload(mesh.normals.data(), corners * NormalBytes);
    }
    bindNoBuffer();
}

} // namespace

// The meshes must be built first, since both later steps copy from them.
void buildRenderData(Md2Model& model)
{
    model.buildFrameMeshes();
    compileDisplayLists(model);
    uploadBuffers(model);
}

namespace {

// The key frame shown now, or none for GLCommands and for a currentFrame outside the key frames.
const FrameMesh* shownMesh(const Md2Model& model, RenderMode mode)
{
    const float frame = model.currentFrame;
    // Written as a negated range test so that a NaN frame is refused too; every comparison with
    // NaN is false.
    if (!(frame >= 0.0f && frame < static_cast<float>(model.frameMeshes.size())))
        return nullptr;
    // The fraction is cut off, with no blending between frames: 3.7 in a four-frame model shows
    // index 3, while 4.0 was already refused above.
    const std::size_t index = static_cast<std::size_t>(frame);
    if (index >= model.frameMeshes.size() || mode == RenderMode::GLCommands)
        return nullptr;
    return &model.frameMeshes[index];
}

} // namespace

// Gives the figures for the shown key frame without drawing. The draw hook is not asked, so its
// own figures may differ.
DrawStats modelStats(const Md2Model& model, RenderMode mode)
{
    const FrameMesh* mesh = shownMesh(model, mode);
    return mesh == nullptr ? DrawStats{} : DrawStats{mesh->cornerCount, mesh->triangleCount};
}

DrawStats drawModel(Md2Model& model, RenderMode mode)
{
    const FrameMesh* shown = shownMesh(model, mode);
    if (shown == nullptr)
        return DrawStats{};
    // The hook comes after the test above, so it is not called in GLCommands mode or for a frame
    // out of range. What it returns stands as the result.
    if (model.drawHook)
        return model.drawHook(model);
    const FrameMesh& mesh = *shown;
    // The distance from the first mesh gives back the key frame index, needed to find the matching
    // buffers and list.
    const auto index = static_cast<std::size_t>(shown - model.frameMeshes.data());
    switch (mode) {
    case RenderMode::DrawArrays:
        sendClientArrays(mesh);
        break;
    case RenderMode::DrawArraysAndVBO:
        // All three buffers are required; if one is lacking, just this frame is drawn from client
        // memory.
        if (index < model.frameBuffers.size() && model.frameBuffers[index].complete())
            sendBufferObjects(model.frameBuffers[index], mesh);
        else
            sendClientArrays(mesh);
        break;
    case RenderMode::DisplayLists:
        if (index < static_cast<std::size_t>(model.displayLists.size()))
            glCallList(model.displayLists[static_cast<GLsizei>(index)]);
        else
            sendImmediate(mesh);
        break;
    // Takes the modes without a case of their own. GLCommands does not get this far, as it has no
    // shown mesh.
    default:
        sendImmediate(mesh);
        break;
    }
    return DrawStats{mesh.cornerCount, mesh.triangleCount};
}

bool hasVertexBufferObject(const char* extensionName)
{
    return hasGlExtension(extensionName);
}
