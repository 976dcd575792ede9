#pragma once

#include "app/Keyboard.h"
#include "platform/KeySet.h"
#include "render/Camera.h"
#include "render/DrawStats.h"
#include "render/RenderMode.h"

#include <memory>

class FireballList;
class Hero;
class Level;
class ModelSet;
class MonsterManager;
class TextureSet;

// The application state: the long-lived game objects and the variables of the main loop.
// Every release empties its pointer, and every releasing step skips an empty one.
struct Game {
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    std::unique_ptr<Camera> camera;
    std::unique_ptr<ModelSet> startupModels;
    std::unique_ptr<MonsterManager> monsterManager;
    std::unique_ptr<Level> level;
    std::unique_ptr<Hero> hero;
    std::unique_ptr<TextureSet> barTextures;
    std::unique_ptr<FireballList> fireballs;

    int levelNumber = 1;
    bool running = true;
    int frameRate = 40;              // passes begun in the last closed one-second window; never 0
    int frameCount = 0;              // passes begun in the current window
    double frameRateWindowStart = 0.0;
    double frameTime = 0.0;          // the timer at the top of the current pass
    float gameStartTime = 0.0f;      // the damage grace counts from here
    bool skipFrame = false;
    bool cullingEnabled = true;
    bool wireframe = false;
    bool printFrameRate = false;
    double lastFrameRatePrint = 0.0;
    bool autoWalk = false;
    RenderMode renderMode = RenderMode::DisplayLists;
    DrawStats frameStats;
    KeyPresses keyPresses;
    KeySet keys; // the keys down in this pass, read once at its start
    int viewportWidth = 1024;
    int viewportHeight = 600;
    // The camera as the last frame was drawn from, before it followed the hero: a frame drawn again is drawn
    // from here.
    Camera frameCamera;
};
