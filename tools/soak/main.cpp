// A long game for finding leaks and growth: the game's own start-up, passes, level change and shutdown
// on a real window, played by a script, on a level where three casters keep throwing fireballs at the
// hero, two melee monsters close in and a pool ripples beside him.
//
//   dunmor-soak STAGE SECONDS [GROWTH]
//
// STAGE is the stage directory, SECONDS the length of the game (a whole number from 1), GROWTH the allowed
// growth of resident memory in KiB (default 16384); --help says the same.
//
// Runs on the display in $DISPLAY (scripts/soak.sh starts a virtual one). The stage directory is the one
// holding Models and Textures (build/stage after a build); the soak plays in a temporary copy of its layout.
//
// The script taps F1 to F4 and E and walks, turns and moves the camera (see ScriptedKeys). The hero would
// not survive the casters, so after every pass in which his health fell below 30 the soak restores it to
// full, in-process; the pool's drinks also heal him. The level is restarted through the game's own level
// change every quarter of the run (10 to 60 s), and once more at the end. Right after each restart the
// resident memory (/proc/self/statm) and the live GL objects are taken: the GL counts must equal those of
// the first restart, and the memory must not grow by more than the allowed amount from the first restart
// to the last (not enforced under AddressSanitizer, whose quarantine holds freed memory). Without a leak
// the resident memory at the restarts of a 10-minute run wanders within about 10 MiB (heap and driver
// caches), hence the default bound of 16 MiB. After shutdown
// no GL object may remain. Exit status 0 when all holds, 1 when not, 2 when the game could not start or the
// command line is bad.
#include "ScriptedKeys.h"

#include "app/Game.h"
#include "app/GameDriver.h"
#include "app/MainLoop.h"
#include "app/Startup.h"
#include "effects/FireballList.h"
#include "hero/Hero.h"
#include "level/Level.h"
#include "monsters/MonsterManager.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "options/CommandLine.h"
#include "platform/Window.h"
#include "processes/TemporaryFolder.h"
#include "render/Camera.h"
#include "render/GlObjectCounts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool UnderAddressSanitizer = true;
#else
constexpr bool UnderAddressSanitizer = false;
#endif

constexpr float TopUpBelow = 30.0f;
constexpr double ReportEvery = 10.0; // seconds

// Casters (C) two to four cells from the start, a ghoul (G) and a troll (B) below, a pool (W) beside the
// start; the goal sits walled off in a corner, so the game never ends on its own.
const char* const SoakLevel = "12 9 8\n"
                              "M N wall\n"
                              "H N floor\n"
                              "T N torch\n"
                              "U N pillar\n"
                              "Z N crate\n"
                              "C E zauberer\n"
                              "G E ghoul\n"
                              "B E troll\n"
                              "MMMMMMMMMMMM\n"
                              "MHHHHHHHHMEM\n"
                              "MHCHHHHHHMMM\n"
                              "MHHHHTHHCHHM\n"
                              "MHHHSWHHHHHM\n"
                              "MUHHHHHHHHZM\n"
                              "MHCHHGHHBHHM\n"
                              "MHHHHHHHHHHM\n"
                              "MMMMMMMMMMMM\n";

struct Sample {
    double seconds = 0.0;
    long residentKiB = 0;
    GlObjectCounts gl;
    std::size_t fireballs = 0;
    int monsters = 0;
};

long residentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

Sample sample(const Game& game, double seconds)
{
    Sample s;
    s.seconds = seconds;
    s.residentKiB = residentKiB();
    s.gl = GlObjectCounts::live();
    s.fireballs = game.fireballs ? game.fireballs->fireballs.size() : 0;
    s.monsters = game.monsterManager ? game.monsterManager->count : 0;
    return s;
}

void print(const char* label, const Sample& s)
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "soak %-7s t=%7.1f s  rss=%7ld KiB  textures=%lld displayLists=%lld buffers=%lld "
                  "bufferBytes=%lld  fireballs=%zu monsters=%d",
                  label, s.seconds, s.residentKiB, static_cast<long long>(s.gl.textures),
                  static_cast<long long>(s.gl.displayLists), static_cast<long long>(s.gl.buffers),
                  static_cast<long long>(s.gl.bufferBytes), s.fireballs, s.monsters);
    Console::line(text);
}

bool sameCounts(const GlObjectCounts& a, const GlObjectCounts& b)
{
    return a.textures == b.textures && a.displayLists == b.displayLists && a.buffers == b.buffers &&
           a.bufferBytes == b.bufferBytes;
}

// The soak's run directory: bin/ to play in, its level as level 1, the stage's models and textures.
class SoakStage {
public:
    explicit SoakStage(const fs::path& stage)
    {
        root = makeTemporaryFolder("dunmor-soak");
        fs::create_directories(root / "bin");
        fs::create_directories(root / "Levels");
        std::ofstream(root / "Levels" / "CastleLevel1.txt") << SoakLevel;
        fs::create_directory_symlink(fs::absolute(stage / "Models"), root / "Models");
        fs::create_directory_symlink(fs::absolute(stage / "Textures"), root / "Textures");
    }
    ~SoakStage()
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    SoakStage(const SoakStage&) = delete;
    SoakStage& operator=(const SoakStage&) = delete;

    fs::path bin() const { return root / "bin"; }

private:
    fs::path root;
};

struct Run {
    std::vector<Sample> restarts;
    long passes = 0;
    long fireballsLaunched = 0;
    long topUps = 0;
    bool endedEarly = false;
};

// The game's own level change, back to level 1.
bool restartLevel(Game& game, GameDriver& driver)
{
    game.levelNumber = 1;
    return loadNextLevel(game, driver);
}

void playPass(Game& game, GameDriver& driver, ScriptedKeys& keys, double seconds, Run& run)
{
    keys.advance(seconds);
    const std::size_t before = game.fireballs ? game.fireballs->fireballs.size() : 0;
    runPass(game, driver);
    ++run.passes;
    if (game.fireballs && game.fireballs->fireballs.size() > before)
        run.fireballsLaunched += static_cast<long>(game.fireballs->fireballs.size() - before);
    if (game.hero && game.hero->health < TopUpBelow) {
        game.hero->health = Hero::MaxHealth;
        ++run.topUps;
    }
}

void play(Game& game, GameDriver& driver, ScriptedKeys& keys, double seconds, Run& run)
{
    const double restartEvery = std::min(60.0, std::max(10.0, seconds / 4.0));
    const double begin = Clock::now();
    double nextRestart = restartEvery;
    double nextReport = ReportEvery;
    for (double t = 0.0; t < seconds; t = Clock::now() - begin) {
        playPass(game, driver, keys, t, run);
        if (!game.running) {
            run.endedEarly = true;
            return;
        }
        if (t >= nextRestart) {
            if (!restartLevel(game, driver)) {
                run.endedEarly = true;
                return;
            }
            run.restarts.push_back(sample(game, t));
            print("restart", run.restarts.back());
            nextRestart += restartEvery;
        }
        if (t >= nextReport) {
            print("run", sample(game, t));
            nextReport += ReportEvery;
        }
    }
    if (restartLevel(game, driver)) {
        run.restarts.push_back(sample(game, Clock::now() - begin));
        print("end", run.restarts.back());
    } else {
        run.endedEarly = true;
    }
}

bool judge(const Run& run, long allowedGrowthKiB)
{
    bool ok = !run.endedEarly && run.restarts.size() >= 2;
    if (run.endedEarly)
        Console::line("soak FAIL: the game ended before the soak did");
    if (run.restarts.size() < 2)
        Console::line("soak FAIL: fewer than two level restarts to compare");
    if (!ok)
        return false;
    const Sample& first = run.restarts.front();
    for (const Sample& s : run.restarts) {
        if (!sameCounts(s.gl, first.gl)) {
            Console::line("soak FAIL: GL objects after a restart differ from those after the first one");
            ok = false;
        }
    }
    const long growth = run.restarts.back().residentKiB - first.residentKiB;
    Console::line("soak resident memory from the first restart to the last: " + std::to_string(growth) + " KiB" +
                  " (allowed " + std::to_string(allowedGrowthKiB) + " KiB" +
                  (UnderAddressSanitizer ? ", not enforced under AddressSanitizer)" : ")"));
    if (!UnderAddressSanitizer && growth > allowedGrowthKiB) {
        Console::line("soak FAIL: resident memory grew beyond the bound");
        ok = false;
    }
    return ok;
}

bool shutDown(Game& game, GameDriver& driver)
{
    shutDownGame(game, driver);
    const GlObjectCounts left = GlObjectCounts::live();
    print("after", sample(game, 0.0));
    if (sameCounts(left, GlObjectCounts{}))
        return true;
    Console::line("soak FAIL: GL objects remain after shutdown");
    return false;
}

constexpr long MaxSeconds = 7L * 24 * 3600;

struct Options {
    std::string stage;
    int seconds = 0;
    int allowedGrowthKiB = 16384;
};

CommandLine soakCommandLine(Options& options)
{
    CommandLine line("dunmor-soak", "Plays a long scripted game on the display in $DISPLAY and checks that memory "
                                    "and GL objects\ndo not grow.");
    CLI::App& app = line.app();
    app.add_option("STAGE", options.stage, "the stage directory (build/stage after a build)")->required()->type_name("");
    CommandLine::value(app, "SECONDS", "", "seconds of game", "a whole number of seconds from 1",
                       [&options](const std::string& text) {
                           const std::optional<long> seconds = CommandLine::wholeNumber(text, 1, MaxSeconds);
                           options.seconds = static_cast<int>(seconds.value_or(0));
                           return seconds.has_value();
                       })
        ->required();
    CommandLine::value(app, "GROWTH", "",
                       "allowed growth of resident memory in KiB from the first level restart\nto the last (default " +
                           std::to_string(options.allowedGrowthKiB) + ")",
                       "a whole number of KiB", [&options](const std::string& text) {
                           const std::optional<long> growth = CommandLine::wholeNumber(text, 0, 2147483647L);
                           options.allowedGrowthKiB = static_cast<int>(growth.value_or(0));
                           return growth.has_value();
                       });
    return line;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    CommandLine line = soakCommandLine(options);
    const CommandLine::Outcome outcome = line.read(argc, argv);
    if (outcome != CommandLine::Outcome::Run)
        return line.stop(outcome, std::cout, std::cerr);
    const double seconds = options.seconds;
    const long allowedGrowthKiB = options.allowedGrowthKiB;
    SoakStage stage(options.stage);
    fs::current_path(stage.bin());

    Game game;
    Window window;
    ScriptedKeys keys;
    GameDriver driver;
    driver.window = &window;
    driver.input = [&keys, &window] {
        PassInput input = readWindowInput(window);
        input.keys = keys.keys();
        return input;
    };
    driver.message = [](const std::string& title, const std::string& text) {
        Console::line("soak: message box " + title + ": " + text);
    };
    if (startGame(game, driver) != StartResult::Started)
        return 2;
    print("start", sample(game, 0.0));

    Run run;
    play(game, driver, keys, seconds, run);
    const bool held = judge(run, allowedGrowthKiB);
    Console::line("soak passes=" + std::to_string(run.passes) + " fireballs launched=" +
                  std::to_string(run.fireballsLaunched) + " health top-ups=" + std::to_string(run.topUps) +
                  " restarts=" + std::to_string(run.restarts.size()));
    const bool released = shutDown(game, driver);
    return held && released ? 0 : 1;
}
