#include "level/Level.h"

#include "effects/PoolList.h"
#include "monsters/MonsterManager.h"

// Placeholder: the loader lands with the level work.
Level::Level() : models(std::make_unique<ModelSet>()), pools(std::make_unique<PoolList>()) {}
Level::~Level() = default;
bool Level::load(const std::string& path, MonsterManager&)
{
    fileName = path;
    return false;
}
DrawStats Level::draw(const Frustum&, bool, RenderMode) { return DrawStats{}; }
void Level::drawBounds() const {}
DrawStats Level::drawPoolReflections(const Camera& camera, Hero& hero, MonsterManager& monsterManager,
                                     RenderMode mode, bool culling)
{
    return pools->renderReflections(camera, hero, monsterManager, mode, culling, height, width);
}
char Level::cellAt(int index) const
{
    return index >= 0 && index < static_cast<int>(mapText.size()) ? mapText[static_cast<std::size_t>(index)] : '\0';
}
