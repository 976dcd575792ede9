#pragma once

#include "models/ModelSet.h"
#include "monsters/Monster.h"
#include "monsters/MonsterKind.h"
#include "render/DrawStats.h"
#include "render/RenderMode.h"
#include "render/Vec3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Camera;
class FireballList;

// Owns the monster kinds of a level, their three animations and the monsters; moves, plans,
// attacks and draws them.
class MonsterManager {
public:
    MonsterManager();
    ~MonsterManager();
    MonsterManager(const MonsterManager&) = delete;
    MonsterManager& operator=(const MonsterManager&) = delete;

    // Loads "<name>_running", "<name>_fighting" and "<name>_standing" for a new letter; repeats are ignored.
    void registerKind(char letter, const std::string& name);
    // Spawns one monster of the letter's kind (defence, attack, health drawn from rand() in this order).
    void spawn(const Vec3& position, char letter);
    // Animates, advances, plans and attacks; returns the melee damage done to the hero this frame.
    float update(int frameRate, double frameTime, const Vec3& heroPosition);
    // Draws the living monsters, culled against the camera's frustum when culling is on.
    DrawStats draw(const Camera& camera, bool culling, RenderMode mode);

    std::vector<MonsterKind> kinds;
    std::vector<std::unique_ptr<Monster>> monsters;
    const std::uint8_t* grid = nullptr; // the level's, not owned
    FireballList* fireballs = nullptr;  // the level start's, not owned
    std::unique_ptr<ModelSet> runningModels;
    std::unique_ptr<ModelSet> fightingModels;
    std::unique_ptr<ModelSet> standingModels;
    std::int32_t count = 0;
    std::int32_t rows = 0;
    std::int32_t cols = 0;
};
