#include "monsters/Monster.h"

// Placeholder: monsters land with the monster work.
Monster::Monster(int health, int attack, int defence, float x, float y, float z, int typeIndex, const std::uint8_t*,
                 int, int, bool caster, bool brute)
    : typeIndex(typeIndex), health(health), maxHealth(health), attack(attack), defence(defence), caster(caster),
      brute(brute), position(x, y, z), waypoint(x, y, z), pathFinder(std::make_unique<PathFinder>())
{
}
Monster::~Monster() = default;
bool Monster::takeDamage(float) { return alive; }
void Monster::setTarget(const Vec3&) {}
void Monster::steerTo(const PathNode&) {}
bool Monster::advance(int, const Vec3&, double) { return false; }
void Monster::castFire(const Vec3&, FireballList&) {}
