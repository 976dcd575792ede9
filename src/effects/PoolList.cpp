#include "effects/PoolList.h"

// Placeholder: pools land with the effects work.
void PoolList::add(const Vec3& position)
{
    pools.push_back(std::make_unique<HealingPool>());
    pools.back()->init(position);
    ++count;
}
void PoolList::update() {}
DrawStats PoolList::draw() { return DrawStats{}; }
DrawStats PoolList::renderReflections(const Camera&, Hero&, MonsterManager&, RenderMode, bool, int, int)
{
    return DrawStats{};
}
