#pragma once

#include "models/FrameBuffers.h"
#include "models/Md2Mesh.h"
#include "render/GlDisplayLists.h"
#include "textures/TextureSet.h"

#include <memory>
#include <vector>

// A loaded MD2 model: its mesh (the file's blocks as read and the frame meshes), its skin, the GL objects
// made from the frame meshes, and its animation state.
class Md2Model : public Md2Mesh {
public:
    std::unique_ptr<TextureSet> skin;
    GlDisplayLists displayLists;            // one per key frame
    std::vector<FrameBuffers> frameBuffers; // one set per key frame where the driver offers buffer objects

    float currentFrame = 0.0f;
    float frameStep = 1.0f;
    double lastAdvanceTime = 0.0;
};
