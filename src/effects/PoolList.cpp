/*
 * Keeps the pools of a level and runs each frame's step, reflection pre-pass and surface drawing
 * over them in list order. A surface shows what the latest pre-pass left in its pool's texture,
 * and one off-screen target serves every pool because each finishes its pre-pass before the next
 * begins. The probe decides whether the shortcuts, culling and that target, are used.
 */
#include "effects/PoolList.h"

#include "render/FrameProbe.h"

void PoolList::add(const Vec3& position)
{
    pools.push_back(std::make_unique<HealingPool>());
    pools.back()->init(position);
    if (pools.size() == 1)
        reflectionTarget = GlFramebuffer::create(HealingPool::ReflectionSize, HealingPool::ReflectionSize);
    ++count;
}

void PoolList::update()
{
    for (auto& pool : pools)
        pool->update();
}

DrawStats PoolList::draw(const Frustum* view, const FrameProbe* probe)
{
    // Without savings the view is dropped, so no pool culls its surface or drop.
    const Frustum* culledBy = frameSavings(probe) ? view : nullptr;
    auto drawAll = [&] {
        DrawStats total;
        for (auto& pool : pools)
            total += pool->draw(culledBy);
        return total;
    };
    auto countAll = [&] {
        DrawStats total;
        for (std::size_t i = 0; i < pools.size(); ++i)
            total += HealingPool::SurfaceStats;
        return total;
    };
    return drawPart(probe, FramePart::PoolSurfaces, 0, drawAll, countAll);
}

DrawStats PoolList::renderReflections(const Camera& camera, const ReflectedFigures& figures, int rows, int cols,
                                      const Frustum* view, const FrameProbe* probe)
{
    const bool savings = frameSavings(probe);
    const GlFramebuffer* target = savings && reflectionTarget ? &reflectionTarget : nullptr;
    DrawStats total;
    for (std::size_t i = 0; i < pools.size(); ++i) {
        HealingPool& pool = *pools[i];
        if (savings && view != nullptr && pool.surfaceOutside(*view)) {
            // The figures are still added, so the sum does not depend on culling.
            total += figures.count();
            continue;
        }
        total += drawPart(
            probe, FramePart::PoolReflection, static_cast<int>(i),
            [&] { return pool.renderReflection(camera, figures, rows, cols, target); }, figures.count);
    }
    return total;
}
