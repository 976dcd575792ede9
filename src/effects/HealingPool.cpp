#include "effects/HealingPool.h"

#include "textures/TextureSet.h"

// Placeholder: pools land with the effects work.
HealingPool::HealingPool() : ceilingTextures(std::make_unique<TextureSet>()) {}
HealingPool::~HealingPool() = default;
void HealingPool::init(const Vec3& where) { position = where; }
void HealingPool::update() {}
float HealingPool::drink() { return 0.0f; }
DrawStats HealingPool::renderReflection(const Camera&, Hero&, MonsterManager&, RenderMode, bool, int, int)
{
    return DrawStats{};
}
DrawStats HealingPool::draw() { return DrawStats{}; }
