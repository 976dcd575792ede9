/*
 * Attributes byte counts gathered beforehand to a drawing path, and estimates the display lists'
 * share by compiling a second set and comparing the process's resident memory before and after.
 */
#include "PathMemory.h"

#include "GameModels.h"
#include "timing/ProcessUsage.h"
#include "models/Md2Model.h"
#include "platform/Gl.h"
#include "render/GlDisplayLists.h"

#include <vector>

namespace {

// The game's display lists: each key frame's corners sent in immediate mode between glNewList and glEndList.
GlDisplayLists compileLists(const Md2Model& model)
{
    GlDisplayLists lists = GlDisplayLists::generate(static_cast<GLsizei>(model.frameMeshes.size()));
    for (GLsizei f = 0; f < lists.size(); ++f) {
        const FrameMesh& mesh = model.frameMeshes[static_cast<std::size_t>(f)];
        glNewList(lists[f], GL_COMPILE);
        glBegin(GL_TRIANGLES);
        for (std::size_t i = 0; i < static_cast<std::size_t>(mesh.cornerCount); ++i) {
            glTexCoord2fv(&mesh.uvs[i * 2]);
            glNormal3fv(&mesh.normals[i].x);
            glVertex3fv(&mesh.positions[i * 3]);
        }
        glEnd();
        glEndList();
    }
    return lists;
}

} // namespace

PathMemoryBytes PathMemory::heldBy(DrawPath path) const
{
    PathMemoryBytes held;
    held.cpuMeshes = meshBytes;
    // The mesh bytes set above stand unless a case clears them; a path without a case of its own
    // holds nothing else.
    switch (path) {
    case DrawPath::DrawArraysAndVBO: held.bufferObjects = frameBufferBytes; break;
    case DrawPath::DisplayLists: held.displayLists = displayListBytes; break;
    case DrawPath::GLCommands: held.cpuMeshes = 0; break;
    case DrawPath::Indexed:
    case DrawPath::Shader:
        held.cpuMeshes = 0;
        held.bufferObjects = referenceBytes;
        break;
    default: break;
    }
    return held;
}

std::size_t PathMemory::estimateDisplayLists(const Game& game)
{
    // Pending GL work is completed first, so that memory it takes is not counted as growth.
    glFinish();
    const std::size_t before = ProcessUsage::residentBytes();
    std::vector<GlDisplayLists> copies;
    for (const Md2Model* model : modelsOf(game))
        copies.push_back(compileLists(*model));
    glFinish();
    // `copies` is still alive here, so the reading includes the new lists; they go only on return.
    const std::size_t after = ProcessUsage::residentBytes();
    // The sizes are unsigned: if the process shrank meanwhile, a plain subtraction would wrap to a
    // huge figure, so the result is 0.
    return after > before ? after - before : 0;
}
