/*
 * Feeds a recorded game back into a driver through its callbacks and checks the world after each
 * pass. The callbacks share played as their index: clock and input read the recorded pass it
 * points to, and passEnded compares the check before moving it on, so passEnded must come last in
 * a pass. They capture this, and the demo is held by reference, so both must outlive the driver's
 * use of them.
 */
#include "demo/DemoPlayer.h"

#include "app/Game.h"
#include "app/GameDriver.h"
#include "demo/WorldCheck.h"
#include "platform/Clock.h"
#include "platform/KeySet.h"

#include <chrono>
#include <sstream>
#include <thread>

namespace {

KeySet toggles()
{
    KeySet keys;
    for (KeyCode key : {KeyF1, KeyF2, KeyF3, KeyF4})
        keys.set(key, true);
    return keys;
}

std::string describe(const DemoFile::End& end)
{
    std::ostringstream text;
    text << "level " << end.level << (end.running ? "" : " (ended)") << ", hero at (" << end.heroX << ", "
         << end.heroZ << ") with health " << end.heroHealth;
    return text.str();
}

} // namespace

DemoPlayer::DemoPlayer(const DemoFile& demoFile, const Options& playOptions) : demo(demoFile), options(playOptions)
{
}

std::size_t DemoPlayer::passesToPlay() const
{
    // With 500 recorded passes, options.passes of 200 gives 200, while 0 or 900 gives 500.
    const std::size_t all = demo.passes.size();
    return options.passes != 0 && options.passes < all ? options.passes : all;
}

void DemoPlayer::drive(GameDriver& driver)
{
    driver.width = static_cast<int>(demo.width);
    driver.height = static_cast<int>(demo.height);
    driver.seed = demo.seed;
    Clock::freezeAt(demo.startClock);

    driver.passClock = [this] {
        const double clock = demo.passes[std::min(played, demo.passes.size() - 1)].clock;
        if (options.recordedPace)
            waitForRecordedTime(clock);
        return clock;
    };
    driver.input = [this] {
        PassInput input;
        if (played >= passesToPlay()) {
            input.windowOpen = false;
            return input;
        }
        std::uint32_t bits = demo.passes[played].input;
        if (ignoresToggles())
            bits &= ~toggles().bits();
        input.keys = KeySet::fromBits(bits);
        // The replay ends with the last pass it plays, as if the window had been closed then; a recording
        // that ended the game there ends it anyway.
        input.windowOpen = (bits & DemoFile::WindowClosed) == 0 && played + 1 < passesToPlay();
        return input;
    };
    if (!driver.message)
        driver.message = [](const std::string&, const std::string&) {}; // answered at once, shown nowhere
    driver.passEnded = [this](const Game& game) {
        // difference counts from 1 so that 0 can mean none. Once set it stays, so it names the
        // first differing pass.
        if (played < demo.passes.size() && difference == 0 && worldCheck(game) != demo.passes[played].check)
            difference = played + 1;
        played += 1;
    };
}

// renderMode and cullingEnabled are not among the values worldCheck hashes, so setting them does
// not by itself change a check.
void DemoPlayer::started(Game& game) const
{
    if (options.mode)
        game.renderMode = *options.mode;
    if (options.culling)
        game.cullingEnabled = *options.culling;
}

bool DemoPlayer::matched() const
{
    return difference == 0 && played == passesToPlay();
}

std::string DemoPlayer::report(const Game& game) const
{
    if (matched())
        return "";
    std::ostringstream text;
    if (difference != 0)
        text << "replays differently from pass " << difference << " of " << demo.passes.size() << " on";
    else
        text << "ended after pass " << played << " of " << demo.passes.size() << ", where the recording went on";
    // demo.end belongs to the last recorded pass, so it is no match for a replay that
    // options.passes cuts short.
    if (passesToPlay() == demo.passes.size())
        text << " (recorded: " << describe(demo.end) << "; replayed: " << describe(worldEnd(game)) << ")";
    text << ": the game's rules changed since it was recorded";
    return text.str();
}

void DemoPlayer::waitForRecordedTime(double clock)
{
    const double now = Clock::timer();
    if (firstPassTimer < 0.0)
        firstPassTimer = now - (clock - demo.passes.front().clock);
    // Due times count from the first pass, not the previous one, so delays do not add up. With
    // clocks 10.0 and 10.05 and a first pass at timer 200.0, the second is due at 200.05; at
    // 200.02 it sleeps 0.03 seconds.
    const double due = firstPassTimer + (clock - demo.passes.front().clock);
    if (due > now)
        std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
}
