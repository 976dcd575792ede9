#pragma once

#include <string>

struct Game;
class Window;

// Initialises the window library and opens the 1024 x 600 window (the bench asks for other sizes) with its
// fixed GL state, writing the two status lines. True only when both steps succeeded.
bool initWindow(Window& window, int width = 1024, int height = 600);
// Lighting and material state; light 0's position is set every frame.
void initLighting();
// Wires a freshly loaded level into the monster manager, the hero, a new fireball list and the camera.
void startLevel(Game& game);
// Destroys camera, startup models, level, hero and monster manager, in this order.
void releaseWorld(Game& game);
// Everything of the game that holds GL objects: the world, then the fireballs and the bar textures.
// Called while the GL context still exists, so that every owner can release its objects.
void releaseGame(Game& game);
// Writes "ERROR WHILE LEVEL LOADING" in the 35-character field.
void reportLevelLoadError();
// Creates the startup models ("tt1"), the monster manager, the empty level, the hero and the bar textures.
void createWorld(Game& game);
// Loads level `levelNumber`, wires it in, sets up lighting and starts the damage grace; false when the
// level failed to load (nothing written).
bool startFirstLevel(Game& game);
// The same with the level file at `path` (relative to the working directory or absolute).
bool startLevelFromFile(Game& game, const std::string& path);

// The whole program: start-up, level 1, main loop, shutdown. Returns the process exit status.
int runGame();
