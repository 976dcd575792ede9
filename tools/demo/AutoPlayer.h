#pragma once

// The level's cells come through the level's header, whose interface has named them in every revision:
// scripts/compare.sh builds this tool against older revisions too, where the cells' own header lay elsewhere.
#include "app/PassInput.h"
#include "level/Level.h"
#include "pathfinding/PathFinder.h"
#include "render/Vec3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct Game;

// A scripted player for recording demos. On each level he first hunts down the weakest monster when it is
// near, then walks to the goal; when hurt he first walks to the nearest healing pool and drinks, once a level.
// Whoever engages him on the way gets his sword. He reads the game
// but acts on it only through the keys he hands to each pass, like a person at the keyboard.
class AutoPlayer {
public:
    // The clock of a scripted recording: start-up at StartClock, then Step seconds a pass.
    static constexpr double StartClock = 1.0;
    static constexpr double Step = 1.0 / 30.0;

    explicit AutoPlayer(const Game& game);
    // The keys for the next pass, from the game as the last pass left it.
    PassInput nextPass();

private:
    enum class Errand { Hunt, Pool, Drinking, Goal };

    void startLevel();
    // Moves on to the next errand once the current one is done.
    void updateErrand(const GridCell& cell);
    // The errand's keys when no monster is engaged.
    KeySet errandKeys(const GridCell& cell);
    // Index of the living monster with the least maximum health, -1 when none is left.
    int weakestMonster() const;
    // The free cell beside a pool with the shortest route from `from`; false when no pool can be reached.
    bool choosePoolCell(const GridCell& from);
    bool inReachOfPool() const;
    KeySet drinkAtPool();
    // Route length in steps from one cell to another, or -1 without a route.
    int routeLength(const GridCell& from, const GridCell& to);
    // The keys that turn the hero towards the next cell of his route to `to` and walk him there.
    KeySet walkTowards(const GridCell& from, const GridCell& to);
    // The keys that turn the hero towards a point and walk him there.
    KeySet walkTo(const Vec3& target);
    // Press detection wants the key up between two presses: down in one pass, up in the next.
    KeySet tap(int keyCode) const;
    // Walking keys that made no progress for a while give way to a few steps back.
    KeySet unlessStuck(const KeySet& walking);

    const Game& game;
    PathFinder finder;
    int level = 0;
    KeySet last;
    Errand errand = Errand::Hunt;
    bool drank = false; // at a pool of this level
    int hunted = -1;
    std::size_t errandPasses = 0;
    GridCell poolCell;
    Vec3 poolPosition;
    float healthBeforeDrinking = 0.0f;
    std::size_t stillPasses = 0;
    std::size_t backingOff = 0;
    Vec3 lastPosition;
};
