#include "models/ModelRenderer.h"

// Placeholder: the renderer lands with the model work.
void buildFrameMeshes(Md2Model&) {}
void buildRenderData(Md2Model&) {}
DrawStats drawModel(Md2Model&, RenderMode) { return DrawStats{}; }
bool hasVertexBufferObject(const char*) { return false; }
bool extensionListHas(const char*, const char*) { return false; }
