/*
 * Brings a game from nothing to a playable first level and takes it down again. The window comes
 * first, because the GL state, the textures and the lighting need a current context; then the
 * objects are created, the level is loaded into them, and startLevel connects them. Those
 * connections are borrowed pointers into the level's grid and the fireball list, so they must be
 * made again after either is replaced. Shutdown runs the other way: game objects go before the
 * window.
 */
#include "app/Startup.h"

#include "app/Game.h"
#include "app/GameDriver.h"
#include "effects/FireballList.h"
#include "hero/Hero.h"
#include "level/Level.h"
#include "models/ModelSet.h"
#include "monsters/MonsterManager.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/DataPaths.h"
#include "platform/Gl.h"
#include "platform/GlProcs.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/Window.h"
#include "render/Camera.h"
#include "textures/TextureSet.h"

namespace {

constexpr int DepthBits = 100; // more than any driver has: the window library picks the deepest it offers

void setFixedGlState()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
    // Front faces are dropped, so geometry is visible from the side on which its corners run
    // clockwise.
    glCullFace(GL_FRONT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

// The start-up objects: the startup models ("tt1"), the monster manager, the empty level, the hero and the
// bar textures.
void createWorld(Game& game)
{
    game.startupModels = std::make_unique<ModelSet>();
    game.monsterManager = std::make_unique<MonsterManager>();
    game.level = std::make_unique<Level>();
    game.hero = std::make_unique<Hero>();
    game.startupModels->load("tt1", true);
    game.barTextures = std::make_unique<TextureSet>();
    // Each load replaces the last, so the set ends holding "monsterbar" alone; the overlay draws untextured.
    for (const char* bar : {"bar", "herobar", "monsterbar"})
        game.barTextures->load(DataPaths::texture(bar));
}

void writeShutdownLines()
{
    Console::line("");
    Console::line("* Shutting down...");
    Console::line("* Dumping Memory...");
    Console::line("* Exit...");
}

} // namespace

bool initWindow(Window& window, int width, int height)
{
    const bool initialised = Window::initLibrary();
    Console::status("* Initializing GLFW: ", initialised ? "SUCCESS" : "FAIL");
    const bool opened = initialised && window.open(width, height, DepthBits);
    if (!opened)
        Window::terminateLibrary();
    Console::status("* Opening GLFW-Window: ", opened ? "SUCCESS" : "FAIL");
    if (opened)
        setFixedGlState();
    return initialised && opened;
}

void initLighting()
{
    const GLfloat white[] = {1.0f, 1.0f, 1.0f, 1.0f};
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, white);
    glLightfv(GL_LIGHT0, GL_AMBIENT, white);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    // For a positional light the strength falls as 1 / (1 + 5e-6 * d * d): at 400 units that is 1
    // / 1.8, about 0.56.
    glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 5e-6f);
    // Chosen before colour tracking is enabled, so that glColor drives just the diffuse material
    // from the start and leaves the ambient one alone.
    glColorMaterial(GL_FRONT, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
}

void startLevel(Game& game)
{
    Level& level = *game.level;
    MonsterManager& monsters = *game.monsterManager;
    monsters.rows = level.height;
    monsters.cols = level.width;
    // The manager reads the level's own cells, so the grid must stay alive and unresized while the
    // pointer is in use.
    monsters.grid = level.grid.empty() ? nullptr : level.grid.data();

    Hero& hero = *game.hero;
    // Cells are 100 world units wide: start cell (3, 5) becomes position (300, 0, 500).
    hero.startPosition = Vec3(100.0f * level.start.x, 0.0f, 100.0f * level.start.z);
    hero.position = hero.startPosition;
    hero.goalCell = level.goal;

    game.fireballs = std::make_unique<FireballList>(level.height, level.width, monsters.grid);
    // Borrowed as well; the line above has just destroyed any earlier list.
    monsters.fireballs = game.fireballs.get();

    const Vec3& p = hero.position;
    game.camera->setUp(Vec3(p.x, 425.0f, p.z), Vec3(p.x, p.y + 60.0f, p.z), 45.0, 1024.0 / 600.0, 10.0, 3000.0);
}

void releaseWorld(Game& game)
{
    game.camera.reset();
    game.startupModels.reset();
    game.level.reset();
    game.hero.reset();
    game.monsterManager.reset();
}

void releaseGame(Game& game)
{
    releaseWorld(game);
    game.fireballs.reset();
    game.barTextures.reset();
}

void reportLevelLoadError()
{
    Console::line(Console::padded("ERROR WHILE LEVEL LOADING"));
}

StartResult startGame(Game& game, GameDriver& driver)
{
    game.frameRateWindowStart = Clock::now();
    // A seed counts as soon as it is set, even when its value is 0; otherwise the clock cut to
    // whole seconds is used.
    Random::seed(driver.seed ? *driver.seed : static_cast<unsigned>(static_cast<long long>(Clock::now())));
    game.camera = std::make_unique<Camera>();
    // Nothing but the camera exists yet, and initWindow has already terminated the library, so
    // this return does no clean-up.
    if (driver.window != nullptr && !initWindow(*driver.window, driver.width, driver.height))
        return StartResult::WindowFailed;
    game.viewportWidth = driver.width;
    game.viewportHeight = driver.height;

    createWorld(game);
    GlProcs::disableSwapInterval();
    const std::string path = driver.levelPath.empty() ? DataPaths::level(game.levelNumber) : driver.levelPath;
    // The loader is handed the monster manager too, which is why createWorld has to run first.
    if (!game.level->load(path, *game.monsterManager)) {
        reportLevelLoadError();
        releaseGame(game);
        closeWindow(driver);
        return StartResult::LevelFailed;
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    startLevel(game);
    initLighting();
    // Stamped last, so the time spent loading does not use up the damage grace.
    game.gameStartTime = static_cast<float>(Clock::now());
    return StartResult::Started;
}

void shutDownGame(Game& game, GameDriver& driver)
{
    writeShutdownLines();
    releaseGame(game);
    closeWindow(driver);
}

void closeWindow(GameDriver& driver)
{
    if (driver.window == nullptr || !driver.window->isCreated())
        return;
    driver.window->close();
    Window::terminateLibrary();
}
