#pragma once

#include "effects/HealingPool.h"
#include "render/DrawStats.h"
#include "render/RenderMode.h"
#include "render/Vec3.h"

#include <memory>
#include <vector>

class Camera;
class Hero;
class MonsterManager;

// The healing pools of a level, in the order of their cells.
class PoolList {
public:
    void add(const Vec3& position);
    void update();
    DrawStats draw();
    DrawStats renderReflections(const Camera& camera, Hero& hero, MonsterManager& monsterManager, RenderMode mode,
                                bool culling, int rows, int cols);

    std::vector<std::unique_ptr<HealingPool>> pools;
    int count = 0;
};
