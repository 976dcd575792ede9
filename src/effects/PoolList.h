#pragma once

#include "effects/HealingPool.h"
#include "effects/ReflectedFigures.h"
#include "render/DrawStats.h"
#include "render/GlFramebuffer.h"
#include "render/Vec3.h"

#include <memory>
#include <vector>

class Camera;
class Frustum;
struct FrameProbe;

// The healing pools of a level, in the order of their cells.
class PoolList {
public:
    // Creates and starts a pool; the first one also makes the off-screen target that all pools draw their
    // reflections into, where the driver has one.
    void add(const Vec3& position);
    void update();
    // The surfaces and drops, each pool reporting its fixed figures. With a view, pools wholly outside it
    // send nothing to GL.
    DrawStats draw(const Frustum* view = nullptr, const FrameProbe* probe = nullptr);
    // Every pool's pre-pass of the figures, in list order, summed. With a view (the frame about to be drawn),
    // a pool whose surface lies wholly outside it needs no reflection and only counts the figures. The others
    // draw into the off-screen target when there is one.
    DrawStats renderReflections(const Camera& camera, const ReflectedFigures& figures, int rows, int cols,
                                const Frustum* view = nullptr, const FrameProbe* probe = nullptr);

    std::vector<std::unique_ptr<HealingPool>> pools;
    int count = 0;

private:
    GlFramebuffer reflectionTarget;
};
