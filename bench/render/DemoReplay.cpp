/*
 * Replays a recorded demo through the game's own passes and gathers timings, pictures and the
 * verdict on whether it matched. The player drives the game through the driver, and the loop runs
 * until the game stops running. Reference paths, when chosen, are attached after start-up and
 * again after every pass, and are detached before the game is released.
 */
#include "DemoReplay.h"

#include "ReferencePaths.h"
#include "app/Game.h"
#include "app/GameDriver.h"
#include "app/Startup.h"
#include "demo/DemoPlayer.h"
#include "platform/Clock.h"
#include "processes/ConsoleCapture.h"
#include "render/GlObjectCounts.h"

#include <chrono>
#include <memory>

DemoReplay DemoReplay::play(const DemoFile& demo, const Settings& settings, FrameTimer& timer,
                            const std::function<void(std::size_t)>& afterPass)
{
    DemoReplay replay;
    DemoPlayer::Options playerOptions;
    playerOptions.mode = renderModeOf(settings.path);
    playerOptions.culling = settings.culling;
    playerOptions.passes = settings.passes;
    DemoPlayer player(demo, playerOptions);
    Game game;
    GameDriver driver;
    player.drive(driver);
    std::unique_ptr<ReferencePaths> reference;
    std::string console;
    {
        ConsoleCapture quiet(console);
        // The counts and the clock are taken just before start-up, so that the load figures cover
        // start-up alone.
        const GlObjectCounts before = GlObjectCounts::live();
        const auto started = std::chrono::steady_clock::now();
        replay.started = startGame(game, driver) == StartResult::Started;
        if (!replay.started) {
            replay.error = console;
            Clock::release();
            return replay;
        }
        replay.load = measureLoad(game, started, before);
        player.started(game);
        // Only now: a window in the driver at start-up would be opened again.
        driver.window = settings.window;
        driver.probe = settings.probe;
        if (isReferencePath(settings.path)) {
            reference = std::make_unique<ReferencePaths>(settings.path, settings.blend);
            // A failed attach stops the game before its first pass: the loop is skipped, and the
            // error alone makes the replay count as not matched.
            if (!reference->attach(game, replay.error))
                game.running = false;
        }
        std::size_t nextPicture = 0;
        while (game.running) {
            replay.frames.push_back(timedPass(game, driver, timer));
            // A level change loads its models in a pass that draws nothing; they get their buffers before
            // the next pass draws them.
            if (reference)
                reference->attach(game, replay.error);
            // The count is one ahead of the pass index: picture 0 is taken when one pass has been
            // played. Only the next wanted picture is looked at, so an entry out of order would
            // hold up all those after it.
            const std::size_t played = player.passesPlayed();
            if (nextPicture < settings.pictures.size() && settings.pictures[nextPicture] + 1 == played) {
                replay.pictures.push_back(Screenshot::capture(0, 0, driver.width, driver.height));
                ++nextPicture;
            }
            if (settings.inspect)
                settings.inspect(game, driver);
            if (afterPass)
                afterPass(played);
        }
        takeGpuTimes(replay.frames, timer);
        // The verdict is taken before the player's report may fill the error, and an earlier
        // attach error is kept rather than overwritten by that report.
        replay.matched = player.matched() && replay.error.empty();
        if (replay.error.empty())
            replay.error = player.report(game);
        if (reference)
            reference->detach(game);
        reference.reset();
        releaseGame(game);
    }
    Clock::release();
    return replay;
}
