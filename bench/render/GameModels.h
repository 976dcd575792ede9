#pragma once

#include <vector>

struct Game;
class Md2Model;

// Every loaded model of a started game, in the order of its model sets: start-up, level, hero (running,
// fighting), monsters (running, fighting, standing). Empty slots are left out.
std::vector<Md2Model*> modelsOf(const Game& game);
