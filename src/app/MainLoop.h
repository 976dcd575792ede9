#pragma once

#include "render/RenderMode.h"

#include <string>

struct Game;
struct GameDriver;

// The whole program: start-up, level 1, main loop, shutdown. Returns the process exit status.
int runGame();
// Runs passes until `running` is false at the end of one.
void runMainLoop(Game& game, GameDriver& driver);
// One pass of the main loop, the same for every driver: frame rate, title, end test, keys, hero, damage,
// drawing, swap. Leaves the matrix stacks as deep as it found them, also when it ends early.
void runPass(Game& game, GameDriver& driver);
// Draws the frame of the last pass again, as the pass drew it (frame, overlay, flush and swap), without
// playing anything: the camera is put back where the pass drew from and then where the pass left it, the
// pools stay as the pass left them, and the clock must read what it read in the pass. The bench times the
// parts of a frame this way. The pass must have drawn.
void redrawFrame(Game& game, GameDriver& driver);
// Replaces the level objects by those of level `levelNumber`; false when its file failed to load, and
// then everything is released and the driver's window closed.
bool loadNextLevel(Game& game, GameDriver& driver);

// The one-second frame-rate window: closes a window once a second has passed, keeping the last
// non-zero count, and counts this pass.
void measureFrameRate(Game& game);

std::string cullingText(bool cullingEnabled);
std::string renderModeText(RenderMode mode);
// "Dunmor:    Framerate: ..." with the given timer reading.
std::string windowTitle(const Game& game, double timer);
