/*
 * Runs the game as a series of passes, from start-up in runGame through runMainLoop to shutdown.
 * Each pass takes its time and input from the driver, acts on the keys, updates the hero, applies
 * damage and draws; a defeat or a finished level ends it before the damage and the drawing. All
 * state lives in Game, and the loop goes on until a pass leaves game.running false. A level change
 * replaces the level's objects inside a pass, so nothing later in that pass may use them.
 */
#include "app/MainLoop.h"

#include "app/Frame.h"
#include "app/Game.h"
#include "app/GameDriver.h"
#include "app/Keyboard.h"
#include "app/Overlay.h"
#include "app/Startup.h"
#include "effects/FireballList.h"
#include "hero/Hero.h"
#include "level/Level.h"
#include "models/ModelSet.h"
#include "monsters/MonsterManager.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/ConsoleWindow.h"
#include "platform/DataPaths.h"
#include "platform/Gl.h"
#include "platform/KeyCode.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"
#include "render/Camera.h"
#include "render/FrameProbe.h"

#include <cstdio>

namespace {

// Finishing level 1 raises the number to 2, which is loaded; finishing level 2 raises it to 3,
// which ends the game.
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

// The driver's own input wins over the window, so a tool can show a window and still supply the
// keys itself.
PassInput readInput(GameDriver& driver)
{
    if (driver.input)
        return driver.input();
    if (driver.window != nullptr)
        return readWindowInput(*driver.window);
    return PassInput{};
}

void testForEnd(Game& game, const PassInput& input)
{
    if (input.keys.down(KeyEscape)) {
        game.running = false;
        return;
    }
    game.running = input.windowOpen;
}

void showMessage(GameDriver& driver, const char* text)
{
    if (driver.message)
        driver.message(MessageTitle, text);
    else
        MessageBox::show(MessageTitle, text);
}

// The model-view matrix of the pass, pushed so that the overlay (or an early end) can pop it.
void beginFrameMatrix()
{
    glColor3f(1.0f, 1.0f, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

// Reacts to the hero's status; false when the pass ends here. A pass that ends here draws nothing, so it
// pops its matrix first, before a level change can release the window and its context.
bool reactToHero(Game& game, GameDriver& driver)
{
    const HeroStatus status = game.hero->update(static_cast<float>(game.frameTime));
    if (status == HeroStatus::Playing)
        return true;
    glPopMatrix();
    if (status == HeroStatus::Defeated) {
        showMessage(driver, "Verloren\nProgramm wird beendet!");
        game.running = false;
        game.skipFrame = false;
        return false;
    }
    game.levelNumber += 1;
    game.skipFrame = true;
    if (game.levelNumber > LastLevel) {
        showMessage(driver, "Gefunden\nSpiel wird beendet");
        game.running = false;
    } else {
        // The literal is split after \xA4 because a hex escape takes in every hex digit that
        // follows, and the c of "chstes" is one. The two bytes are the UTF-8 form of the letter ä.
        showMessage(driver, "Gefunden\nN\xC3\xA4" "chstes Level wird geladen");
        game.running = loadNextLevel(game, driver);
    }
    game.skipFrame = false;
    return false;
}

// The drawing that ends a pass: the 3D frame, the overlay, then the frame goes out and is shown.
void drawAndShow(Game& game, GameDriver& driver, bool playing)
{
    // Saved before drawFrame, which moves the camera after the hero. A redraw must not save it
    // again, since redrawFrame starts from this copy.
    if (playing)
        game.frameCamera = *game.camera;
    drawFrame(game, driver.probe, playing);
    drawOverlay(game, driver.probe);
    glFlush();
    if (driver.window != nullptr && driver.swapsBuffers)
        drawPart(driver.probe, FramePart::Swap, 0, [&driver] { driver.window->swapBuffers(); });
}

// During the grace neither monsters nor fireballs are updated at all, so they stand still as well
// as doing no harm. With a start time of 10.0 the first update comes just after 13.0. Health stops
// at 0: 5 left and 7 damage gives 0, not -2.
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

// The pass itself, without the driver's end-of-pass call.
void playPass(Game& game, GameDriver& driver)
{
    // Must come before the first Clock::now() of the pass, so that every later reading gives the
    // same value.
    if (driver.passClock)
        Clock::freezeAt(driver.passClock());
    const double t0 = Clock::now();
    measureFrameRate(game);
    printFrameRate(game);
    // frameStats is cleared further down, so the title shows the triangles of the pass before this
    // one.
    if (driver.window != nullptr && driver.setsTitle)
        driver.window->setTitle(windowTitle(game, Clock::now()));
    game.frameTime = t0;
    const PassInput input = readInput(driver);
    game.keys = input.keys;
    testForEnd(game, input);
    handleKeys(game);

    beginFrameMatrix();
    game.frameStats = DrawStats{};
    if (!reactToHero(game, driver))
        return;
    applyDamage(game);
    drawAndShow(game, driver, true);
}

} // namespace

// Called once per pass. The pass that closes a window is counted in the next one: if 60 passes
// began in the window, frameRate becomes 60 and the count restarts at 1. An empty window, as on
// the first call, keeps the old rate, so the monsters' update is never handed a 0.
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

// Can be called without a monster manager and then shows 0 monsters. A text longer than 255
// characters is cut off by snprintf.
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

// Draws the last frame again from the camera it was drawn from, then puts the camera back to where
// the pass left it. It reads no input and applies no damage, but frameStats is counted afresh. The
// camera must exist.
void redrawFrame(Game& game, GameDriver& driver)
{
    const Camera afterPass = *game.camera;
    *game.camera = game.frameCamera;
    beginFrameMatrix();
    game.frameStats = DrawStats{};
    drawAndShow(game, driver, false);
    *game.camera = afterPass;
}

// The pass is a function of its own so that its early return still reaches passEnded. After a
// failed level change that callback gets a game whose level is already released.
void runPass(Game& game, GameDriver& driver)
{
    playPass(game, driver);
    if (driver.passEnded)
        driver.passEnded(game);
}

// At least one pass is played, whatever game.running holds on entry.
void runMainLoop(Game& game, GameDriver& driver)
{
    Console::line("");
    Console::line("");
    Console::line("* Starting Main Loop...");
    do {
        runPass(game, driver);
    } while (game.running);
}

// Releases the old level's objects before it loads the new one, so the two are never held
// together. The monster manager has to exist before the load, which is handed it along with the
// path. On failure everything is released and the window closed before false is returned; the
// caller must then stop the loop.
bool loadNextLevel(Game& game, GameDriver& driver)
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
        releaseGame(game);
        closeWindow(driver);
        return false;
    }
    startLevel(game);
    return true;
}

// Returns 1 only when the window could not be opened; a level that fails to load, at the start or
// later, still gives 0.
int runGame()
{
    Game game;
    Window window;
    GameDriver driver;
    driver.window = &window;
    switch (startGame(game, driver)) {
    case StartResult::WindowFailed:
        for (const std::string& line : Window::failureLines())
            Console::line(line);
        ConsoleWindow::keepOpenUntilEnter();
        return 1;
    case StartResult::LevelFailed:
        ConsoleWindow::keepOpenUntilEnter();
        return 0;
    case StartResult::Started:
        break;
    }
    runMainLoop(game, driver);
    // A level change whose file failed to load has released the level with everything else.
    const bool levelFailed = game.level == nullptr;
    // levelFailed had to be read before this call, since the shutdown releases the level in every
    // case.
    shutDownGame(game, driver);
    if (levelFailed)
        ConsoleWindow::keepOpenUntilEnter();
    return 0;
}
