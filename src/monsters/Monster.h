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
    // A dead monster and a damage that is not a number change nothing.
    bool takeDamage(float damage);
    // Walks towards the point from where it stands now; the heading is not touched.
    void setTarget(const Vec3& point);
    // Aims at the centre of the node's cell and picks the shorter turn towards it.
    void steerTo(const PathNode& node);
    // The per-frame step at frame time `now`; true when the manager must plan a new route now.
    // The walking step reads Clock::now() itself; a frame rate below 1 walks by the unit direction.
    bool advance(int frameRate, const Vec3& heroPosition, double now);
    // The hero is within 500 units: |dx| and |dz| are truncated to whole units before squaring.
    bool isNear(const Vec3& heroPosition) const;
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

private:
    void walk(int frameRate);
    void turn();
    // Steers towards the route's next cell; true when the hero has just come near.
    bool takeNextWaypoint(const Vec3& heroPosition);
};
