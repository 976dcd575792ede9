#include "models/ModelRenderer.h"

#include "models/Md2Model.h"
#include "platform/Console.h"
#include "render/BufferObjects.h"

#include <GL/gl.h>
#include <cstring>

namespace {

constexpr std::size_t PositionBytes = 3 * sizeof(float);
constexpr std::size_t UvBytes = 2 * sizeof(float);
constexpr std::size_t NormalBytes = sizeof(Vec3);
static_assert(sizeof(Vec3) == 3 * sizeof(float), "normals are sent to GL as packed float triples");

Vec3 subtract(const Vec3& a, const Vec3& b)
{
    return Vec3(a.x - b.x, a.y - b.y, a.z - b.z);
}

Vec3 cross(const Vec3& a, const Vec3& b)
{
    return Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// The file's frame is z-up: its y becomes x, its z becomes y and its x becomes z.
Vec3 cornerPosition(const Md2Frame& frame, std::uint16_t vertexIndex)
{
    const Md2PackedVertex v = vertexIndex < frame.vertices.size() ? frame.vertices[vertexIndex] : Md2PackedVertex{};
    return Vec3(frame.translate[1] + frame.scale[1] * static_cast<float>(v.y),
                frame.translate[2] + frame.scale[2] * static_cast<float>(v.z),
                frame.translate[0] + frame.scale[0] * static_cast<float>(v.x));
}

// Points to the side from which the corners run clockwise: the side the game shows, since it culls
// GL's (counter-clockwise) front faces.
Vec3 faceNormal(const Vec3& c0, const Vec3& c1, const Vec3& c2)
{
    Vec3 n = cross(subtract(c0, c1), subtract(c1, c2));
    n.normalize();
    return Vec3(-n.x, -n.y, -n.z);
}

void buildFrameMesh(const Md2Model& model, const Md2Frame& frame, FrameMesh& mesh)
{
    const std::size_t corners = model.triangles.size() * 3;
    mesh.positions.assign(corners * 3, 0.0f);
    mesh.uvs.assign(corners * 2, 0.0f);
    mesh.normals.assign(corners, Vec3());
    mesh.vertexIndices.assign(corners, 0);
    mesh.normalSums.assign(frame.vertices.size(), Vec3());
    mesh.cornerCount = mesh.uvCount = mesh.indexCount = mesh.triangleCount = 0;

    for (const Md2Triangle& triangle : model.triangles) {
        Vec3 c[3];
        for (int k = 0; k < 3; ++k) {
            const std::size_t i = static_cast<std::size_t>(mesh.cornerCount);
            c[k] = cornerPosition(frame, triangle.vertex[k]);
            mesh.positions[i * 3] = c[k].x;
            mesh.positions[i * 3 + 1] = c[k].y;
            mesh.positions[i * 3 + 2] = c[k].z;
            const Md2TexCoord tc = triangle.texCoord[k] < model.texCoords.size() ? model.texCoords[triangle.texCoord[k]]
                                                                                 : Md2TexCoord{};
            mesh.uvs[i * 2] = static_cast<float>(tc.s) / model.skinWidth;
            mesh.uvs[i * 2 + 1] = static_cast<float>(tc.t) / model.skinHeight;
            mesh.vertexIndices[i] = triangle.vertex[k];
            ++mesh.cornerCount;
            ++mesh.uvCount;
            ++mesh.indexCount;
        }
        ++mesh.triangleCount;
        const Vec3 n = faceNormal(c[0], c[1], c[2]);
        for (std::uint16_t v : triangle.vertex) {
            if (v < mesh.normalSums.size())
                mesh.normalSums[v].add(n.x, n.y, n.z);
        }
    }
    for (Vec3& sum : mesh.normalSums)
        sum.normalize();
    for (std::size_t i = 0; i < corners; ++i) {
        const std::size_t v = static_cast<std::size_t>(mesh.vertexIndices[i]);
        if (v < mesh.normalSums.size())
            mesh.normals[i] = mesh.normalSums[v];
    }
}

void sendImmediate(const FrameMesh& mesh)
{
    glBegin(GL_TRIANGLES);
    for (std::int32_t i = 0; i < mesh.cornerCount; ++i) {
        glTexCoord2fv(&mesh.uvs[static_cast<std::size_t>(i) * 2]);
        glNormal3fv(&mesh.normals[static_cast<std::size_t>(i)].x);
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
void sendBufferObjects(const FrameMesh& mesh)
{
    enableArrays();
    mesh.normalBuffer.bind();
    glNormalPointer(GL_FLOAT, 0, nullptr);
    mesh.positionBuffer.bind();
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    mesh.uvBuffer.bind();
    glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
    glDrawArrays(GL_TRIANGLES, 0, mesh.cornerCount);
    disableArrays();
    bindNoBuffer();
}

bool hasBuffers(const FrameMesh& mesh)
{
    return mesh.positionBuffer && mesh.uvBuffer && mesh.normalBuffer;
}

void compileDisplayLists(Md2Model& model)
{
    model.displayLists = GlDisplayLists::generate(static_cast<GLsizei>(model.frameMeshes.size()));
    for (GLsizei f = 0; f < model.displayLists.size(); ++f) {
        glNewList(model.displayLists[f], GL_COMPILE);
        sendImmediate(model.frameMeshes[static_cast<std::size_t>(f)]);
        glEndList();
    }
}

void uploadBuffers(Md2Model& model)
{
    if (!hasVertexBufferObject("GL_ARB_vertex_buffer_object")) {
        Console::line("VBOs are NOT supported!");
        return;
    }
    if (!BufferObjects::load().available())
        return;
    for (FrameMesh& mesh : model.frameMeshes) {
        const std::size_t corners = static_cast<std::size_t>(mesh.cornerCount);
        mesh.positionBuffer = GlBuffer::upload(mesh.positions.data(), corners * PositionBytes);
        mesh.uvBuffer = GlBuffer::upload(mesh.uvs.data(), corners * UvBytes);
        mesh.normalBuffer = GlBuffer::upload(mesh.normals.data(), corners * NormalBytes);
    }
    bindNoBuffer();
}

} // namespace

void buildFrameMeshes(Md2Model& model)
{
    model.frameMeshes.clear();
    model.frameMeshes.resize(model.frames.size());
    for (std::size_t f = 0; f < model.frames.size(); ++f)
        buildFrameMesh(model, model.frames[f], model.frameMeshes[f]);
}

void buildRenderData(Md2Model& model)
{
    buildFrameMeshes(model);
    compileDisplayLists(model);
    uploadBuffers(model);
}

DrawStats drawModel(Md2Model& model, RenderMode mode)
{
    const float frame = model.currentFrame;
    if (!(frame >= 0.0f && frame < static_cast<float>(model.frameMeshes.size())))
        return DrawStats{};
    const std::size_t index = static_cast<std::size_t>(frame);
    if (index >= model.frameMeshes.size() || mode == RenderMode::GLCommands)
        return DrawStats{};
    const FrameMesh& mesh = model.frameMeshes[index];
    switch (mode) {
    case RenderMode::DrawArrays:
        sendClientArrays(mesh);
        break;
    case RenderMode::DrawArraysAndVBO:
        if (hasBuffers(mesh))
            sendBufferObjects(mesh);
        else
            sendClientArrays(mesh);
        break;
    case RenderMode::DisplayLists:
        if (index < static_cast<std::size_t>(model.displayLists.size()))
            glCallList(model.displayLists[static_cast<GLsizei>(index)]);
        else
            sendImmediate(mesh);
        break;
    default:
        sendImmediate(mesh);
        break;
    }
    return DrawStats{mesh.cornerCount, mesh.triangleCount};
}

bool hasVertexBufferObject(const char* extensionName)
{
    return extensionListHas(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), extensionName);
}

bool extensionListHas(const char* extensions, const char* extensionName)
{
    if (extensions == nullptr || extensionName == nullptr || *extensionName == '\0' ||
        std::strchr(extensionName, ' ') != nullptr)
        return false;
    const std::size_t length = std::strlen(extensionName);
    for (const char* at = std::strstr(extensions, extensionName); at != nullptr;
         at = std::strstr(at + length, extensionName)) {
        const bool startsToken = at == extensions || at[-1] == ' ';
        const bool endsToken = at[length] == '\0' || at[length] == ' ';
        if (startsToken && endsToken)
            return true;
    }
    return false;
}
