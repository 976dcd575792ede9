#include "hero/Hero.h"

#include "monsters/MonsterManager.h"

#include <cmath>

// Placeholder: the hero lands with the level work.
Hero::Hero() : runningModels(std::make_unique<ModelSet>()), fightingModels(std::make_unique<ModelSet>())
{
    runningModels->load("hero_running", true);
    fightingModels->load("hero_fighting", true);
}
Hero::~Hero() = default;
bool Hero::setState(ActorState, float) { return false; }
void Hero::move(MoveDirection, float, const std::uint8_t*, int, int) {}
void Hero::turn(int, float) {}
void Hero::attack(MonsterManager&) {}
HeroStatus Hero::update(float) { return HeroStatus::Playing; }
DrawStats Hero::draw(RenderMode) { return DrawStats{}; }
Vec3 Hero::facing() const { return Vec3(); }
