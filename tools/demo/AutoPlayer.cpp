/*
 * Turns the state of the game into the keys for one pass at a time. nextPass sets up its plan
 * again when the level number changes, lets updateErrand move the errand on, then either taps the
 * sword key at an engaged monster or asks errandKeys for the walk or the drink. Routes come from
 * one shared PathFinder, whose path the next search replaces, so a path must be read before
 * routeLength is called again. The keys handed out are kept in `last`, which is how a tap knows
 * whether to press or release.
 */
#include "AutoPlayer.h"

#include "app/Game.h"
#include "effects/PoolList.h"
#include "hero/Hero.h"
#include "level/Level.h"
#include "monsters/MonsterManager.h"

#include <cmath>

namespace {

constexpr std::size_t HuntPatience = 900;  // passes (30 s) a hunt may take
constexpr int HuntRange = 12;              // cells of route within which a monster is worth hunting
constexpr float HurtBelow = 35.0f;         // health at which he turns back to a pool once per level
constexpr float HealthyAt = 40.0f;         // health at which he leaves a pool
constexpr std::size_t DrinkPatience = 1800; // passes (60 s) drinking at a pool, one drink every 10 s
constexpr float AimTolerance = 4.0f;       // degrees off the waypoint that still walk straight on
constexpr float WalkWhileTurning = 40.0f;  // degrees off within which he walks on while he turns
constexpr float PoolReach = 95.0f;         // a little inside the 100 units a drink reaches
constexpr std::size_t StuckAfter = 20;     // passes without progress before backing off
constexpr std::size_t BackOffPasses = 6;
constexpr double Pi = 3.141592653589793;

// The turn from one heading to another in (-180, 180] degrees; positive turns left (A).
float turnBetween(float from, float to)
{
    // fmod keeps the sign of its first argument, so d lies between -360 and 360 and one correction
    // is enough. From 350 to 10 it is -340, which becomes 20, a short left turn; exactly -180
    // becomes 180.
    float d = std::fmod(to - from, 360.0f);
    if (d <= -180.0f)
        d += 360.0f;
    if (d > 180.0f)
        d -= 360.0f;
    return d;
}

GridCell cellAt(const Vec3& position)
{
    // World x gives the row and z the column. Rounding puts a cell's middle on a multiple of Size,
    // so the cell reaches half a Size to either side of it.
    return GridCell{static_cast<int>(std::lround(position.x / GridCell::Size)),
                    static_cast<int>(std::lround(position.z / GridCell::Size))};
}

} // namespace

AutoPlayer::AutoPlayer(const Game& playedGame) : game(playedGame)
{
}

void AutoPlayer::startLevel()
{
    level = game.levelNumber;
    const Level& current = *game.level;
    finder.setGrid(current.height, current.width, current.grid.empty() ? nullptr : current.grid.data());
    errand = Errand::Hunt;
    drank = false;
    hunted = weakestMonster();
    GridCell cell;
    if (hunted >= 0 && game.level->gridView().locate(game.hero->position.x, game.hero->position.z, cell)) {
        // A monster without a route (-1) or with more than HuntRange steps to go is dropped here,
        // and updateErrand then ends the hunt in the same pass.
        const int length =
            routeLength(cell, cellAt(game.monsterManager->monsters[static_cast<std::size_t>(hunted)]->position));
        if (length < 0 || length > HuntRange)
            hunted = -1;
    }
    errandPasses = 0;
    stillPasses = 0;
    backingOff = 0;
}

PassInput AutoPlayer::nextPass()
{
    PassInput input;
    if (!game.hero || !game.level || !game.monsterManager)
        return input;
    if (game.levelNumber != level)
        startLevel();
    GridCell cell;
    if (!game.level->gridView().locate(game.hero->position.x, game.hero->position.z, cell))
        return input;
    updateErrand(cell);
    // A fight takes precedence over the errand's keys, but updateErrand has already counted the
    // pass, so time spent fighting uses up the errand's patience too.
    if (findEngagedMonster(game.hero->position, *game.monsterManager) >= 0)
        input.keys = tap(KeySpace);
    else
        input.keys = errandKeys(cell);
    last = input.keys;
    return input;
}

void AutoPlayer::updateErrand(const GridCell& cell)
{
    errandPasses += 1;
    const Hero& hero = *game.hero;
    if (errand == Errand::Hunt) {
        // The test for -1 has to come first, as it keeps `hunted` from being used as an index when
        // there is no monster to hunt.
        const bool over = hunted < 0 || !game.monsterManager->monsters[static_cast<std::size_t>(hunted)]->alive ||
                          errandPasses > HuntPatience;
        if (!over)
            return;
        // The goal is the fallback: it is set first and replaced only when he has lost health and
        // choosePoolCell finds a pool he can reach. The checks below run in the same call, so he
        // can pass through several errands in one pass.
        errand = Errand::Goal;
        errandPasses = 0;
        if (hero.health < Hero::MaxHealth && choosePoolCell(cell))
            errand = Errand::Pool;
    }
    if (errand == Errand::Goal && !drank && hero.health < HurtBelow && choosePoolCell(cell)) {
        errand = Errand::Pool;
        errandPasses = 0;
    }
    if (errand == Errand::Pool && inReachOfPool()) {
        errand = Errand::Drinking;
        errandPasses = 0;
        healthBeforeDrinking = hero.health;
    }
    // Done once he is healthy again, or once the pool kept him waiting too long.
    if (errand == Errand::Drinking && (hero.health >= HealthyAt || errandPasses > DrinkPatience)) {
        errand = Errand::Goal;
        drank = true;
        errandPasses = 0;
    }
}

// Relies on updateErrand having run in this pass: it leaves Hunt once `hunted` is -1 or its
// monster is dead, so the index below points at a living one.
KeySet AutoPlayer::errandKeys(const GridCell& cell)
{
    switch (errand) {
    case Errand::Hunt:
        return unlessStuck(
            walkTowards(cell, cellAt(game.monsterManager->monsters[static_cast<std::size_t>(hunted)]->position)));
    case Errand::Pool:
        // Beside the pool he walks up to its basin until it is in reach.
        return unlessStuck(cell == poolCell ? walkTo(poolPosition) : walkTowards(cell, poolCell));
    case Errand::Drinking:
        return tap(KeyE);
    case Errand::Goal:
        break;
    }
    const Vec3& goal = game.level->goal;
    // The goal's x and z are used as row and column as they stand, without the division by
    // GridCell::Size that cellAt applies to positions.
    return unlessStuck(walkTowards(cell, GridCell{static_cast<int>(goal.x), static_cast<int>(goal.z)}));
}

int AutoPlayer::weakestMonster() const
{
    int weakest = -1;
    const auto& monsters = game.monsterManager->monsters;
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        // The strict comparison keeps the first of equals: maximum healths of 50, 30 and 30 give
        // index 1.
        if (monsters[i]->alive && (weakest < 0 || monsters[i]->maxHealth < monsters[static_cast<std::size_t>(weakest)]->maxHealth))
            weakest = static_cast<int>(i);
    }
    return weakest;
}

bool AutoPlayer::choosePoolCell(const GridCell& from)
{
    if (!game.level->pools)
        return false;
    const GridView view = game.level->gridView();
    int best = -1;
    for (const auto& pool : game.level->pools->pools) {
        const GridCell at = cellAt(pool->position);
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                const GridCell beside{at.row + dr, at.col + dc};
                // The pool's own cell is left out, so he is sent to one of the eight cells around
                // it, diagonals included.
                if ((dr == 0 && dc == 0) || view.isBlocked(beside.row, beside.col))
                    continue;
                const int length = routeLength(from, beside);
                if (length >= 0 && (best < 0 || length < best)) {
                    // The cell and the pool's position are set together, since errandKeys walks to
                    // the first and then to the second. Both keep their old values when no route
                    // is found.
                    best = length;
                    poolCell = beside;
                    poolPosition = pool->position;
                }
            }
        }
    }
    return best >= 0;
}

bool AutoPlayer::inReachOfPool() const
{
    const Vec3& p = game.hero->position;
    // Each axis is tested by itself, so the reach is a square: offsets of 90 and 90 are within it,
    // 96 and 0 are not.
    return std::fabs(p.x - poolPosition.x) <= PoolReach && std::fabs(p.z - poolPosition.z) <= PoolReach;
}

int AutoPlayer::routeLength(const GridCell& from, const GridCell& to)
{
    finder.reset();
    return finder.findPath(from.row, from.col, to.row, to.col) ? static_cast<int>(finder.path.size()) : -1;
}

KeySet AutoPlayer::walkTowards(const GridCell& from, const GridCell& to)
{
    GridCell next = to;
    // The path's last entry is the next step to take. When he is already in the cell, or there is
    // no route, he heads straight for the centre of `to`.
    if (from != to && routeLength(from, to) > 0)
        next = GridCell{finder.path.back().row, finder.path.back().col};
    return walkTo(next.centre());
}

KeySet AutoPlayer::walkTo(const Vec3& target)
{
    KeySet keys;
    const Hero& hero = *game.hero;
    const float dx = target.x - hero.position.x;
    const float dz = target.z - hero.position.z;
    // This close to the target the direction would swing with every small step, so no key is
    // pressed.
    if (std::fabs(dx) < 2.0f && std::fabs(dz) < 2.0f)
        return keys;
    // Heading 0 points along +x and 90 along -z, hence the negated dz: a target at dx 0, dz -10
    // gives 90.
    const float wanted = static_cast<float>(std::atan2(-dz, dx) * 180.0 / Pi);
    const float turn = turnBetween(hero.heading, wanted);
    if (turn > AimTolerance)
        keys.set(KeyA, true);
    else if (turn < -AimTolerance)
        keys.set(KeyD, true);
    // Turning and walking overlap: 60 degrees off he only turns, at 20 he turns and walks, at 3 he
    // only walks.
    if (std::fabs(turn) < WalkWhileTurning)
        keys.set(KeyW, true);
    return keys;
}

KeySet AutoPlayer::unlessStuck(const KeySet& walking)
{
    const Vec3& p = game.hero->position;
    const bool moved = std::fabs(p.x - lastPosition.x) > 0.5f || std::fabs(p.z - lastPosition.z) > 0.5f;
    lastPosition = p;
    // Only passes that press W without moving him count, so turning on the spot is never taken for
    // being stuck.
    stillPasses = moved || !walking.down(KeyW) ? 0 : stillPasses + 1;
    // The 21st still pass in a row sets this off. That pass and the five after it return S in
    // place of the walking keys.
    if (stillPasses > StuckAfter) {
        stillPasses = 0;
        backingOff = BackOffPasses;
    }
    if (backingOff == 0)
        return walking;
    backingOff -= 1;
    KeySet back;
    back.set(KeyS, true);
    return back;
}

KeySet AutoPlayer::tap(int keyCode) const
{
    KeySet keys;
    // Works only because nextPass stores the keys it returns in `last`; a key held down without a
    // break would count as a single press.
    keys.set(keyCode, !last.down(keyCode));
    return keys;
}
