#include "monsters/MonsterManager.h"

// Placeholder: the manager lands with the monster work.
MonsterManager::MonsterManager()
    : runningModels(std::make_unique<ModelSet>()), fightingModels(std::make_unique<ModelSet>()),
      standingModels(std::make_unique<ModelSet>())
{
}
MonsterManager::~MonsterManager() = default;
void MonsterManager::registerKind(char, const std::string&) {}
void MonsterManager::spawn(const Vec3&, char) {}
float MonsterManager::update(int, double, const Vec3&) { return 0.0f; }
DrawStats MonsterManager::draw(const Camera&, bool, RenderMode) { return DrawStats{}; }
