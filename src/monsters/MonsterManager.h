#pragma once

// Tied to the effects by the game's design: casters throw their fireballs into the level's FireballList.

#include "grid/GridCell.h"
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
class Frustum;
class FireballList;

// Owns the monster kinds of a level, their three animations and the monsters; moves, plans,
// attacks and draws them.
class MonsterManager {
public:
    // How far from the hero, horizontally, a running or fighting monster counts as engaged with him:
    // his swing reaches it and its health bar is shown.
    static constexpr float EngagedReach = 75.0f;

    MonsterManager();
    ~MonsterManager();
    MonsterManager(const MonsterManager&) = delete;
    MonsterManager& operator=(const MonsterManager&) = delete;

    // Loads "<name>_running", "<name>_fighting" and "<name>_standing" for a new letter; repeats are ignored.
    void registerKind(char letter, const std::string& name);
    // Spawns one monster of the letter's kind (defence, attack, health drawn from Random in this order).
    void spawn(const Vec3& position, char letter);
    // Animates, advances, plans and attacks; returns the melee damage done to the hero this frame.
    // frameTime is the timer at the top of the frame; attacks and walking steps read Clock::now().
    float update(int frameRate, double frameTime, const Vec3& heroPosition);
    // Draws the living monsters, culled against the camera's frustum when culling is on.
    DrawStats draw(const Camera& camera, bool culling, RenderMode mode);
    // What draw would report, without drawing.
    DrawStats countDraw(const Camera& camera, bool culling, RenderMode mode) const;
    // The culling test: the 50 x 100 x 50 box standing centred on the monster's position.
    static bool isInView(const Monster& monster, const Frustum& frustum);

    // A new route for the monster: towards the hero's cell when he is within 500 units, otherwise to a
    // random free cell -3 to +2 rows and columns away (Random draws: row offset, then column offset).
    // Plans nothing when the hero or the monster stands in no cell.
    void planRoute(Monster& monster, const Vec3& heroPosition);
    // The monster's attack this frame: a fireball for a caster within 400 units every 2 s (none without
    // a fireball list), a melee roll within 100 units every second. Returns the melee damage.
    float resolveAttack(Monster& monster, const Vec3& heroPosition);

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

private:
    const MonsterKind* findKind(char letter) const;
    void searchRoute(Monster& monster, const GridCell& from, const GridCell& to);
    ModelSet& modelsFor(ActorState state) const;
    // Whether draw shows the monster: alive, and in view when culling.
    static bool isDrawn(const Monster& monster, const Camera& camera, bool culling);
};

// Index of the first monster in list order that is not standing, is within EngagedReach of the hero
// horizontally and is alive; -1 when there is none.
int findEngagedMonster(const Vec3& heroPosition, const MonsterManager& monsterManager);
