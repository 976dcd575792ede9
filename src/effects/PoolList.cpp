#include "effects/PoolList.h"

void PoolList::add(const Vec3& position)
{
    pools.push_back(std::make_unique<HealingPool>());
    pools.back()->init(position);
    ++count;
}

void PoolList::update()
{
    for (auto& pool : pools)
        pool->update();
}

DrawStats PoolList::draw()
{
    DrawStats total;
    for (auto& pool : pools)
        total += pool->draw();
    return total;
}

DrawStats PoolList::renderReflections(const Camera& camera, Hero& hero, MonsterManager& monsterManager,
                                      RenderMode mode, bool culling, int rows, int cols)
{
    DrawStats total;
    for (auto& pool : pools)
        total += pool->renderReflection(camera, hero, monsterManager, mode, culling, rows, cols);
    return total;
}
