#include "app/MainLoop.h"

#include "app/Game.h"
#include "app/Keyboard.h"
#include "app/Startup.h"
#include "effects/FireballList.h"
#include "hero/Hero.h"
#include "level/Level.h"
#include "models/ModelSet.h"
#include "monsters/MonsterManager.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/DataPaths.h"
#include "platform/KeyCode.h"
#include "platform/Window.h"
#include "render/Camera.h"
#include "render/Frame.h"
#include "render/Overlay.h"

#include <GL/gl.h>
#include <cstdio>

namespace {

constexpr int LastLevel = 2;
constexpr double DamageGrace = 3.0; // seconds after start-up without monster or fireball updates
const char* const MessageTitle = "Ziel";

void printFrameRate(Game& game)
{
    if (game.printFrameRate && Clock::now() > game.lastFrameRatePrint + 1.0) {
        game.lastFrameRatePrint = Clock::now();
        Console::line("Framerate: " + std::to_string(game.frameRate));
    }
}

void testForEnd(Game& game)
{
    if (game.window != nullptr)
        game.window->pollEvents();
    if (game.keyDown && game.keyDown(KeyEscape)) {
        game.running = false;
        return;
    }
    game.running = true;
    if (game.window != nullptr && !game.window->isOpen())
        game.running = false;
}

void showMessage(Game& game, const char* text)
{
    if (game.showMessage)
        game.showMessage(MessageTitle, text);
}

// Reacts to the hero's status; false when the pass ends here.
bool reactToHero(Game& game)
{
    switch (game.hero->update(static_cast<float>(game.frameTime))) {
    case HeroStatus::GoalReached:
        game.levelNumber += 1;
        game.skipFrame = true;
        if (game.levelNumber > LastLevel) {
            showMessage(game, "Gefunden\nSpiel wird beendet");
            game.running = false;
        } else {
            showMessage(game, "Gefunden\nN\xC3\xA4" "chstes Level wird geladen");
            game.running = loadNextLevel(game);
        }
        break;
    case HeroStatus::Defeated:
        showMessage(game, "Verloren\nProgramm wird beendet!");
        game.running = false;
        game.skipFrame = false;
        return false;
    case HeroStatus::Playing:
        break;
    }
    if (game.skipFrame) {
        game.skipFrame = false;
        return false;
    }
    return true;
}

void applyDamage(Game& game)
{
    if (!(Clock::now() > game.gameStartTime + DamageGrace))
        return;
    Hero& hero = *game.hero;
    const float melee = game.monsterManager->update(game.frameRate, game.frameTime, hero.position);
    const float fire = game.fireballs->update(hero.position, game.frameTime);
    hero.health = hero.health - (fire + melee);
    if (hero.health < 0.0f)
        hero.health = 0.0f;
}

} // namespace

void measureFrameRate(Game& game)
{
    if (Clock::now() >= game.frameRateWindowStart + 1.0) {
        game.frameRateWindowStart = Clock::now();
        if (game.frameCount != 0)
            game.frameRate = game.frameCount;
        game.frameCount = 0;
    }
    game.frameCount += 1;
}

std::string cullingText(bool cullingEnabled)
{
    return cullingEnabled ? "(F1)Frustum Culling is on" : "(F1)Frustum Culling is off";
}

std::string renderModeText(RenderMode mode)
{
    return std::string("(F2)RenderMode: ") + renderModeName(mode);
}

std::string windowTitle(const Game& game, double timer)
{
    char title[256];
    const int monsters = game.monsterManager ? game.monsterManager->count : 0;
    std::snprintf(title, sizeof title,
                  "Dunmor:    Framerate: %i    |    %s    |    %s    |    Monster: %i   |    Triangles: %i   |    "
                  "Time Running: %f",
                  game.frameRate, cullingText(game.cullingEnabled).c_str(), renderModeText(game.renderMode).c_str(),
                  monsters, game.frameStats.triangles, timer);
    return title;
}

void runPass(Game& game)
{
    const double t0 = Clock::now();
    measureFrameRate(game);
    printFrameRate(game);
    if (game.window != nullptr)
        game.window->setTitle(windowTitle(game, Clock::now()));
    game.frameTime = t0;
    testForEnd(game);
    handleKeys(game);

    glColor3f(1.0f, 1.0f, 1.0f);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    game.frameStats = DrawStats{};

    if (!reactToHero(game))
        return;
    applyDamage(game);
    drawFrame(game);
    drawOverlay(game);
    glFlush();
    if (game.window != nullptr)
        game.window->swapBuffers();
}

void runMainLoop(Game& game)
{
    Console::line("");
    Console::line("");
    Console::line("* Starting Main Loop...");
    do {
        runPass(game);
    } while (game.running);
}

bool loadNextLevel(Game& game)
{
    game.startupModels.reset();
    game.level.reset();
    game.camera = std::make_unique<Camera>();
    game.hero.reset();
    game.fireballs.reset();
    game.monsterManager.reset();

    const std::string path = DataPaths::level(game.levelNumber);
    game.monsterManager = std::make_unique<MonsterManager>();
    game.level = std::make_unique<Level>();
    game.hero = std::make_unique<Hero>();
    if (!game.level->load(path, *game.monsterManager)) {
        reportLevelLoadError();
        releaseWorld(game);
        if (game.window != nullptr)
            game.window->close();
        Window::terminateLibrary();
        return false;
    }
    startLevel(game);
    return true;
}
