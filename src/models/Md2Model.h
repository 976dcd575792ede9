#pragma once

#include "models/FrameBuffers.h"
#include "models/Md2Mesh.h"
#include "render/DrawStats.h"
#include "render/GlDisplayLists.h"
#include "textures/TextureSet.h"

#include <functional>
#include <memory>
#include <vector>

// A loaded MD2 model: its mesh (the file's blocks as read and the frame meshes), its skin, the GL objects
// made from the frame meshes, and its animation state.
class Md2Model : public Md2Mesh {
public:
    std::unique_ptr<TextureSet> skin;
    GlDisplayLists displayLists;            // one per key frame
    std::vector<FrameBuffers> frameBuffers; // one set per key frame where the driver offers buffer objects
    // When set (only the bench sets one, for its reference paths), draws the current key frame instead of modes 1 to 4.
    std::function<DrawStats(const Md2Model&)> drawHook;

    float currentFrame = 0.0f;
    float frameStep = 1.0f;
    double lastAdvanceTime = 0.0;
};
