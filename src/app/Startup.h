#pragma once

struct Game;
struct GameDriver;
class Window;

// How a start-up ended.
enum class StartResult {
    Started,
    WindowFailed, // the window library or the window did not open (the status lines say which)
    LevelFailed,  // the first level did not load: "ERROR WHILE LEVEL LOADING" was written, everything released
};

// The start-up of every driver: the frame-rate window and the seed, the camera, the driver's window with its
// fixed GL state (without a window a GL context must be current), the start-up objects, the swap interval,
// the first level, lighting and the damage grace.
StartResult startGame(Game& game, GameDriver& driver);
// The end of a game that started: the shutdown lines, every game object released while the GL context still
// exists, then the driver's window closed and the window library terminated (unless a failed level change
// already did both).
void shutDownGame(Game& game, GameDriver& driver);
// Closes the driver's window and terminates the window library, once; nothing without a window.
void closeWindow(GameDriver& driver);

// Initialises the window library and opens the window with its fixed GL state, writing the two status
// lines. True only when both steps succeeded.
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
