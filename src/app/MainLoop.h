#pragma once

#include "render/RenderMode.h"

#include <string>

struct Game;

// Runs passes until `running` is false at the end of one.
void runMainLoop(Game& game);
// One pass of the main loop: frame rate, title, end test, keys, hero, damage, drawing, swap.
void runPass(Game& game);
// Replaces the level objects by those of level `levelNumber`; false when its file failed to load.
bool loadNextLevel(Game& game);

// The one-second frame-rate window: closes a window once a second has passed, keeping the last
// non-zero count, and counts this pass.
void measureFrameRate(Game& game);

std::string cullingText(bool cullingEnabled);
std::string renderModeText(RenderMode mode);
// "Dunmor:    Framerate: ..." with the given timer reading.
std::string windowTitle(const Game& game, double timer);
