#pragma once

#include "hero/ActorState.h"
#include "pathfinding/PathFinder.h"
#include "pathfinding/PathNode.h"
#include "render/Vec3.h"

#include <cstdint>
#include <memory>
#include <vector>

class FireballList;

// One enemy: combat values, a position that glides from cell centre to cell centre along its route,
// a heading that turns towards the walking direction, and its own A* search.
class Monster {
public:
    // Applies the kind adjustments (caster: +20 health, +5 attack; brute: +10 attack, health 20,
    // defence 1) and copies the grid into its path finder. spawnTime is the timer now.
    Monster(int health, int attack, int defence, float x, float y, float z, int typeIndex,
            const std::uint8_t* grid, int rows, int cols, bool caster, bool brute);
    ~Monster();
    Monster(const Monster&) = delete;
    Monster& operator=(const Monster&) = delete;

    // The hero's hit: health drops by the damage (truncated, never below 0); true while still alive.
    bool takeDamage(float damage);
    // Walks towards the point from where it stands now; the heading is not touched.
    void setTarget(const Vec3& point);
    // Aims at the centre of the node's cell and picks the shorter turn towards it.
    void steerTo(const PathNode& node);
    // The per-frame step; true when the manager must plan a new route now.
    bool advance(int frameRate, const Vec3& heroPosition, double now);
    // Launches one fireball at the hero from height 30.
    void castFire(const Vec3& heroPosition, FireballList& fireballs);

    std::int32_t typeIndex = 0;
    std::int32_t health = 0;
    std::int32_t maxHealth = 0;
    std::int32_t attack = 0;
    std::int32_t defence = 0;
    double spawnTime = 0.0;
    bool alive = true;
    bool caster = false;
    bool heroNear = false;
    bool brute = false;
    float targetHeading = 0.0f;
    float heading = 180.0f;
    std::int32_t turnDirection = 0; // 0 none, 1 heading increases, 2 heading decreases
    float turnStep = 3.0f;
    Vec3 position;
    Vec3 waypoint;
    float lastAttackTime = 0.0f;
    float lastStepTime = 0.0f;
    Vec3 direction;
    std::unique_ptr<PathFinder> pathFinder;
    std::vector<PathNode> path; // remaining route, goal first; the next waypoint is the last entry
    ActorState state = ActorState::Running;
};
