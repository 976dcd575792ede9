/*
 * Runs a level's monsters frame by frame: update steps the shared animations, then moves each
 * living monster, plans a route when its advance asks for one and resolves its attack, summing the
 * melee damage. A letter must be registered before spawn accepts it, and grid, rows and cols must
 * be set by then, because each monster copies the grid for its own search. draw and countDraw
 * share the isDrawn test, so their figures cover the same monsters. Dead monsters stay in the list
 * and are passed over.
 */
#include "monsters/MonsterManager.h"

#include "effects/FireballList.h"
#include "grid/GridView.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "render/Camera.h"

#include <cstdlib>

namespace {

constexpr float MeleeReachSquared = 100.0f * 100.0f;
constexpr float CastReachSquared = 400.0f * 400.0f;
constexpr double MeleeCooldown = 1.0; // seconds between two melee attacks
constexpr double CastCooldown = 2.0;  // seconds between two fireballs
constexpr int WanderSpan = 6;         // wander offsets run from -3 to +2 cells
constexpr int WanderShift = 3;

// The culling box of a monster: 50 x 100 x 50 units standing on its position.
constexpr float BoxHalfWidth = 25.0f;
constexpr float BoxWidth = 50.0f;
constexpr float BoxHeight = 100.0f;

bool startsWith(const std::string& name, char lower, char upper)
{
    return !name.empty() && (name[0] == lower || name[0] == upper);
}

float horizontalDistanceSquared(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

} // namespace

MonsterManager::MonsterManager()
    : runningModels(std::make_unique<ModelSet>()), fightingModels(std::make_unique<ModelSet>()),
      standingModels(std::make_unique<ModelSet>())
{
}

MonsterManager::~MonsterManager() = default;

const MonsterKind* MonsterManager::findKind(char letter) const
{
    for (const MonsterKind& kind : kinds)
        if (kind.letter == letter)
            return &kind;
    return nullptr;
}

void MonsterManager::registerKind(char letter, const std::string& name)
{
    if (findKind(letter) != nullptr)
        return;
    MonsterKind kind;
    kind.letter = letter;
    // The index is taken before the push, and each load below appends one slot even for a model
    // that cannot be read, so kind n owns slot n in all three sets. Loading into just one set
    // would shift the later kinds there.
    kind.index = static_cast<std::int32_t>(kinds.size());
    kind.caster = startsWith(name, 'z', 'Z');
    kind.brute = !kind.caster && startsWith(name, 't', 'T');
    runningModels->load(name + "_running", true);
    fightingModels->load(name + "_fighting", true);
    standingModels->load(name + "_standing", true);
    kinds.push_back(kind);
}

void MonsterManager::spawn(const Vec3& position, char letter)
{
    const MonsterKind* kind = findKind(letter);
    if (kind == nullptr)
        return;
    // Defence and attack start at 1 to 5 and health at 1 to 10; the constructor then adjusts them,
    // so a caster spawns with 21 to 30 health.
    const int defence = Random::draw() % 5 + 1;
    const int attack = Random::draw() % 5 + 1;
    const int health = Random::draw() % 10 + 1;
    monsters.push_back(std::make_unique<Monster>(health, attack, defence, position.x, position.y, position.z,
                                                 kind->index, grid, rows, cols, kind->caster, kind->brute));
    ++count;
}

float MonsterManager::update(int frameRate, double frameTime, const Vec3& heroPosition)
{
    const auto animationTime = static_cast<float>(frameTime);
    runningModels->animate(animationTime);
    standingModels->animate(animationTime);
    fightingModels->animate(animationTime);

    float damage = 0.0f;
    const Vec3 hero = heroPosition;
    const std::size_t monsterCount = monsters.size();
    for (std::size_t i = 0; i < monsterCount; ++i) {
        Monster& monster = *monsters[i];
        if (!monster.alive)
            continue;
        // The route starts from the position after this frame's step, and the attack below
        // measures from the same place.
        if (monster.advance(frameRate, hero, frameTime))
            planRoute(monster, hero);
        damage += resolveAttack(monster, hero);
    }
    return damage;
}

void MonsterManager::planRoute(Monster& monster, const Vec3& heroPosition)
{
    const GridView view(grid, rows, cols);
    GridCell heroCell;
    GridCell monsterCell;
    if (!view.locate(heroPosition.x, heroPosition.z, heroCell) ||
        !view.locate(monster.position.x, monster.position.z, monsterCell))
        return; // does not arise in play: both stay on the grid
    if (heroCell == monsterCell) {
        monster.direction = Vec3(0.0f, 0.0f, 0.0f); // stands beside the hero
        return;
    }
    if (monster.isNear(heroPosition)) {
        if (view.isBlocked(heroCell.row, heroCell.col)) {
            // Its own position as waypoint gives a zero direction and counts as arrived, so a
            // later advance goes on with the cells left in path or, with none left, asks for a
            // plan again.
            monster.setTarget(monster.position);
            return;
        }
        searchRoute(monster, monsterCell, heroCell);
        return;
    }
    GridCell target;
    // Both offsets are drawn again until the cell is on the grid: from row 1, a draw of 0 gives 1
    // + 0 - 3 = -2 and is refused. The offsets 0 and 0 give the monster's own cell, so some pair
    // can end the loop wherever it stands.
    do {
        target.row = monsterCell.row + Random::draw() % WanderSpan - WanderShift;
        target.col = monsterCell.col + Random::draw() % WanderSpan - WanderShift;
    } while (target.row < 0 || target.row >= rows || target.col < 0 || target.col >= cols);
    if (view.isBlocked(target.row, target.col))
        return;
    searchRoute(monster, monsterCell, target);
}

void MonsterManager::searchRoute(Monster& monster, const GridCell& from, const GridCell& to)
{
    PathFinder& finder = *monster.pathFinder;
    finder.reset();
    const bool found = finder.findPath(from.row, from.col, to.row, to.col);
    // The monster consumes its own copy. On success waypoint is left alone, so it first finishes
    // the way to the old one and then takes the first new cell; on failure the copy is empty and
    // it stops where it is.
    monster.path = finder.path;
    if (!found)
        monster.setTarget(monster.position);
}

float MonsterManager::resolveAttack(Monster& monster, const Vec3& heroPosition)
{
    const float distanceSquared = horizontalDistanceSquared(heroPosition, monster.position);
    const double timer = Clock::now();
    const double lastAttack = static_cast<double>(monster.lastAttackTime);
    if (monster.caster) {
        if (distanceSquared <= CastReachSquared && timer > lastAttack + CastCooldown) {
            monster.state = ActorState::Fighting;
            // castFire passes this time on to the fireball, so it must be stored first; it also
            // starts the period for which advance holds the fighting pose.
            monster.lastAttackTime = static_cast<float>(timer);
            if (fireballs != nullptr)
                monster.castFire(heroPosition, *fireballs);
        }
        return 0.0f;
    }
    if (!(distanceSquared <= MeleeReachSquared && timer > lastAttack + MeleeCooldown))
        return 0.0f;
    monster.state = ActorState::Fighting;
    monster.lastAttackTime = static_cast<float>(timer);
    const int r1 = Random::draw();
    const int r2 = Random::draw();
    // With attack 5, r2 = 8 and r1 = 6 give 3 - 2 = 1. An attack of 1 rolls 0 at best and does no
    // damage. The attack > 0 test avoids a remainder by zero, and a negative result counts as a
    // miss.
    const int hit = (monster.attack > 0 ? r2 % monster.attack : 0) - r1 % 4;
    return hit > 0 ? static_cast<float>(hit) : 0.0f;
}

ModelSet& MonsterManager::modelsFor(ActorState state) const
{
    switch (state) {
    case ActorState::Fighting:
        return *fightingModels;
    case ActorState::Standing:
        return *standingModels;
    case ActorState::Running:
        break;
    }
    return *runningModels;
}

bool MonsterManager::isInView(const Monster& monster, const Frustum& frustum)
{
    const Vec3& p = monster.position;
    // A monster at (100, 0, 200) fills x 75 to 125, y 0 to 100 and z 175 to 225.
    return frustum.intersectsBox(p.x - BoxHalfWidth, p.y, p.z - BoxHalfWidth, BoxWidth, BoxHeight, BoxWidth);
}

DrawStats MonsterManager::draw(const Camera& camera, bool culling, RenderMode mode)
{
    DrawStats total;
    for (const auto& owned : monsters) {
        const Monster& monster = *owned;
        if (!isDrawn(monster, camera, culling))
            continue;
        const Vec3& p = monster.position;
        // The running skin serves all three animations of a kind.
        runningModels->bindSkin(monster.typeIndex);
        // Drawing uses whatever texture is bound, so the skin has to be bound before this call.
        total += modelsFor(monster.state).draw(monster.typeIndex, p.x, p.y, p.z, monster.heading, mode);
    }
    return total;
}

DrawStats MonsterManager::countDraw(const Camera& camera, bool culling, RenderMode mode) const
{
    DrawStats total;
    for (const auto& owned : monsters)
        if (isDrawn(*owned, camera, culling))
            total += modelsFor(owned->state).stats(owned->typeIndex, mode);
    return total;
}

bool MonsterManager::isDrawn(const Monster& monster, const Camera& camera, bool culling)
{
    return monster.alive && (!culling || isInView(monster, camera.frustum));
}

int findEngagedMonster(const Vec3& heroPosition, const MonsterManager& monsterManager)
{
    for (int i = 0; i < monsterManager.count && i < static_cast<int>(monsterManager.monsters.size()); ++i) {
        const Monster& monster = *monsterManager.monsters[i];
        if (monster.state == ActorState::Standing)
            continue;
        const float dx = heroPosition.x > monster.position.x ? heroPosition.x - monster.position.x
                                                             : monster.position.x - heroPosition.x;
        const float dz = heroPosition.z > monster.position.z ? heroPosition.z - monster.position.z
                                                             : monster.position.z - heroPosition.z;
        // The reach is inclusive: dx = 45 and dz = 60 give 2025 + 3600 = 5625 = 75 * 75, which
        // still counts.
        if (dx * dx + dz * dz <= MonsterManager::EngagedReach * MonsterManager::EngagedReach && monster.alive)
            return i;
    }
    return -1;
}
