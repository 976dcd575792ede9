#pragma once

#include "demo/DemoFile.h"

#include <cstdint>

struct Game;

// A 32-bit check of the world after a pass: the level, the hero, every monster and every fireball, bit for
// bit. Two games that played the same get the same checks; whether the loop goes on is left out, so that a
// replay stopped early still checks its last pass.
std::uint32_t worldCheck(const Game& game);
// Where the game stands, in the terms a person reads: level, whether it runs, the hero's place and health.
DemoFile::End worldEnd(const Game& game);
