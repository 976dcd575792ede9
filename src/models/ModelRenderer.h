#pragma once

#include "render/DrawStats.h"
#include "render/GlExtensions.h"
#include "render/RenderMode.h"

class Md2Model;

// The frame meshes (Md2Mesh::buildFrameMeshes), then one display list per key frame and, where the driver offers buffer objects,
// three buffers per key frame (else the console line "VBOs are NOT supported!"). The model owns them all.
void buildRenderData(Md2Model& model);

// Draws key frame trunc(currentFrame) at the current model-view matrix with whatever texture is bound.
// {3 * triangles, triangles} in modes 1 to 4 (and any other value, drawn as Immediate), {0, 0} for GLCommands
// and for a currentFrame outside the model's key frames; in modes 1 to 4 a model's drawHook, when set, draws
// instead and gives the figures. DrawArraysAndVBO on a model without buffers
// draws from client memory. No array buffer is left bound.
DrawStats drawModel(Md2Model& model, RenderMode mode);
// What drawModel reports, without drawing. A drawHook must report what the plain modes would.
DrawStats modelStats(const Md2Model& model, RenderMode mode);

// True when the name is a whole blank-separated token of the GL extension string.
bool hasVertexBufferObject(const char* extensionName);
