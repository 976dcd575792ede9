#pragma once

struct Game;

// What the hero's action keys settle between him and the rest of the world, as the main loop settles the
// monsters' and the fireballs' damage to him.

// Space: one swing. When it may deal damage, the first monster engaged with the hero (the one whose health
// bar is shown) is its target, and a roll above 0 against its defence hurts it. A swing reaches at most one
// monster, and a miss is not passed on to the next.
void swingAtEngagedMonster(Game& game);
// E: drink at every pool in reach, with the console lines of each pool.
void useHealingPools(Game& game);
