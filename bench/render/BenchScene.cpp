/*
 * Loads a level into its own game and draws it pass by pass under a frozen clock, with a timer
 * around each pass. After load come pairs of step, which sets clock, random seed, hero and camera
 * for the next frame, and draw, which runs the pass and returns its timing. GPU times may still be
 * outstanding then, so takeGpuTimes fills them in after the run. Game and driver are shared by all
 * the scene's methods, and the clock and random generator are global, so step sets both anew for
 * every frame.
 */
#include "BenchScene.h"

#include "GameModels.h"
#include "PathMemory.h"
#include "ReferencePaths.h"
#include "platform/Random.h"
#include "processes/ConsoleCapture.h"
#include "timing/FrameTimer.h"

#include "app/MainLoop.h"
#include "app/Startup.h"
#include "effects/FireballList.h"
#include "hero/Hero.h"
#include "level/Level.h"
#include "models/ModelSet.h"
#include "monsters/MonsterManager.h"
#include "platform/Clock.h"
#include "render/Camera.h"
#include "textures/TextureSet.h"

#include <chrono>
#include <cstdlib>
#include <numeric>

namespace {

constexpr float CameraHeight = 425.0f; // the height start-up gives the camera
constexpr float LookHeight = 50.0f;    // the camera looks at the hero's chest
constexpr float NoCell = -1000.0f;     // a goal cell no walk reaches
// spawnExtraMonsters relies on there being exactly three kinds, both for its letters array and for
// its i % 3.
const char* const ExtraKinds[] = {"ghoul", "troll", "zauberer"};

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

LoadFigures measureLoad(const Game& game, std::chrono::steady_clock::time_point started, const GlObjectCounts& before)
{
    LoadFigures figures;
    // Read first, so that walking the models below does not count as load time.
    figures.milliseconds = millisecondsSince(started);
    const GlObjectCounts& after = GlObjectCounts::live();
    figures.objects.textures = after.textures - before.textures;
    figures.objects.displayLists = after.displayLists - before.displayLists;
    figures.objects.buffers = after.buffers - before.buffers;
    figures.objects.bufferBytes = after.bufferBytes - before.bufferBytes;
    for (const Md2Model* model : modelsOf(game)) {
        figures.modelBytes += model->memoryBytes();
        figures.models += 1;
    }
    return figures;
}

FrameTiming timedPass(Game& game, GameDriver& driver, FrameTimer& timer)
{
    // The timer's probe wraps whatever probe the driver already has, so a probe set by showIn
    // stays part of the timed frame.
    const FrameProbe* played = driver.probe;
    const FrameProbe probe = timer.probeAround(played);
    driver.probe = &probe;
    timer.start();
    runPass(game, driver);
    FrameTiming timing;
    timing.timerFrame = timer.stop();
    // The wrapping probe is a local of this function, so the driver must not keep its address past
    // the return.
    driver.probe = played;
    const FrameTime& time = timer.frame(timing.timerFrame);
    timing.milliseconds = time.wallMilliseconds;
    timing.cpuMilliseconds = time.cpuMilliseconds;
    timing.minorFaults = time.minorFaults;
    timing.gpuMilliseconds = time.gpuMilliseconds;
    timing.stats = game.frameStats;
    return timing;
}

void takeGpuTimes(std::vector<FrameTiming>& frames, FrameTimer& timer)
{
    timer.settle();
    for (FrameTiming& frame : frames)
        frame.gpuMilliseconds = timer.frame(frame.timerFrame).gpuMilliseconds;
}

std::vector<double> wallTimesOf(const std::vector<FrameTiming>& frames)
{
    std::vector<double> times;
    for (const FrameTiming& frame : frames)
        times.push_back(frame.milliseconds);
    return times;
}

// Entries keep the order of the frames; those not offered or not yet read stay negative, so
// takeGpuTimes belongs before this.
std::vector<double> gpuTimesOf(const std::vector<FrameTiming>& frames)
{
    std::vector<double> times;
    for (const FrameTiming& frame : frames)
        times.push_back(frame.gpuMilliseconds);
    return times;
}

BenchScene::BenchScene(int width, int height)
{
    driver.width = width;
    driver.height = height;
    // The lambda holds this scene's address and reads gameTime at each call, so the pass sees
    // whatever step set last.
    driver.passClock = [this] { return gameTime; };
    driver.input = [] { return PassInput{}; };
    driver.message = [](const std::string&, const std::string&) {};
}

BenchScene::~BenchScene()
{
    // Detaching needs the game, so it comes before releaseGame.
    if (reference)
        reference->detach(game);
    reference.reset();
    releaseGame(game);
    if (loaded)
        Clock::release();
}

bool BenchScene::load(const std::string& levelPath, unsigned randomSeed, int extraMonsters, std::string& console)
{
    seed = randomSeed;
    gameTime = StartTime;
    frameNumber = 0;
    Clock::freezeAt(gameTime);
    driver.seed = seed;
    driver.levelPath = levelPath;
    // Set before the start is tried: it records that the clock was frozen, not that the load
    // succeeded, so the destructor releases the clock after a failed load too.
    loaded = true;
    // Taken by value, so it keeps the counts from before the load while the live ones move on.
    const GlObjectCounts before = GlObjectCounts::live();
    const auto started = std::chrono::steady_clock::now();
    {
        ConsoleCapture capture(console);
        if (startGame(game, driver) != StartResult::Started)
            return false;
        game.frameTime = Clock::now();
        game.hero->goalCell = Vec3(NoCell, NoCell, NoCell);
    }
    // Measured before the extra monsters are spawned, so the load figures do not depend on how
    // many are asked for.
    figures = measureLoad(game, started, before);
    {
        ConsoleCapture capture(console);
        spawnExtraMonsters(extraMonsters);
    }
    return true;
}

bool BenchScene::routeThrough(DrawPath path, bool blend, std::string& error)
{
    reference = std::make_unique<ReferencePaths>(path, blend);
    return reference->attach(game, error);
}

std::size_t BenchScene::referenceBytes() const
{
    return reference ? reference->bufferBytes() : 0;
}

std::size_t BenchScene::displayListBytes() const
{
    return PathMemory::estimateDisplayLists(game);
}

// The level's own letter for the kind when it has one; otherwise the kind is registered under the first
// letter that the legend leaves unused.
char BenchScene::letterForKind(const std::string& name)
{
    for (const auto& entry : game.level->legend)
        if (entry->isEnemy && entry->name == name)
            return entry->letter;
    // Letters of every legend entry, enemy or not, and of registered kinds count as taken: with A
    // and B in use, the kind gets C. With all 26 in use the result is 0.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        bool used = false;
        for (const auto& entry : game.level->legend)
            used = used || entry->letter == letter;
        for (const MonsterKind& kind : game.monsterManager->kinds)
            used = used || kind.letter == letter;
        if (!used) {
            game.monsterManager->registerKind(letter, name);
            return letter;
        }
    }
    return 0;
}

// Free cells are visited with a fixed stride that has no common divisor with their number, so that the
// monsters spread over the whole level before a cell gets a second one.
void BenchScene::spawnExtraMonsters(int extraMonsters)
{
    if (extraMonsters <= 0)
        return;
    const GridView grid = game.level->gridView();
    std::vector<GridCell> freeCells;
    for (int r = 0; r < grid.rows; ++r)
        for (int k = 0; k < grid.cols; ++k)
            if (!grid.isBlocked(r, k))
                freeCells.push_back(GridCell{r, k});
    if (freeCells.empty())
        return;
    const int cellCount = static_cast<int>(freeCells.size());
    // With 74 free cells the stride starts at 37, which shares a divisor, as does 38, so it ends
    // at 39. The search stops at cellCount - 1 at the latest, and a single cell keeps stride 0.
    int stride = 37 % cellCount;
    while (cellCount > 1 && (stride == 0 || std::gcd(stride, cellCount) != 1))
        ++stride;
    char letters[3];
    for (int kind = 0; kind < 3; ++kind)
        letters[kind] = letterForKind(ExtraKinds[kind]);
    for (int i = 0; i < extraMonsters; ++i) {
        // The product is widened because it can exceed an int. With 74 cells and stride 39 the
        // first indices are 0, 39 and 4, and monster 74 is the first to return to cell 0.
        const GridCell& cell = freeCells[static_cast<std::size_t>((static_cast<long long>(i) * stride) % cellCount)];
        game.monsterManager->spawn(cell.centre(), letters[i % 3]);
    }
}

void BenchScene::step(const PathPose& pose)
{
    frameNumber += 1;
    // Computed from the frame number instead of added up, so rounding errors do not accumulate;
    // the first step gives 1000 + 1/30 seconds.
    gameTime = StartTime + FrameStep * frameNumber;
    Clock::freezeAt(gameTime);
    Random::seed(seed + static_cast<unsigned>(frameNumber));
    // Moved along with the clock at every step; set only once, the damage grace would run out
    // during the walk.
    game.gameStartTime = static_cast<float>(gameTime);
    const auto now = static_cast<float>(gameTime);

    Hero& hero = *game.hero;
    hero.position = pose.hero;
    hero.heading = pose.heroHeading;
    Camera& camera = *game.camera;
    // Camera and target share x and z, so the view is straight down and only the angle turns it.
    camera.position = Vec3(pose.hero.x, CameraHeight, pose.hero.z);
    camera.target = Vec3(pose.hero.x, pose.hero.y + LookHeight, pose.hero.z);
    camera.setAngle(pose.cameraAngle);

    MonsterManager& monsters = *game.monsterManager;
    monsters.runningModels->animate(now);
    monsters.standingModels->animate(now);
    monsters.fightingModels->animate(now);
}

// Expects a step before each call, since drawing alone neither advances the clock nor reseeds the
// generator.
FrameTiming BenchScene::draw(RenderMode mode, bool culling, FrameTimer& timer)
{
    game.renderMode = mode;
    game.cullingEnabled = culling;
    return timedPass(game, driver, timer);
}

// The driver keeps both pointers, so window and probe must outlive the passes drawn with them.
void BenchScene::showIn(Window& window, const FrameProbe* probe)
{
    driver.window = &window;
    driver.setsTitle = false;
    driver.probe = probe;
}

// Needs a loaded level, like heroStart and monsterCount below, which read the game's objects
// without a check.
Corridor BenchScene::corridor() const
{
    return Corridor::longest(game.level->gridView());
}

Vec3 BenchScene::heroStart() const
{
    return game.hero->startPosition;
}

int BenchScene::monsterCount() const
{
    return game.monsterManager->count;
}
