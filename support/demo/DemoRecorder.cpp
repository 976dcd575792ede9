/*
 * Wraps the given clock and input so that what each pass receives is also recorded. passClock
 * starts a fresh current, input adds the keys, and passEnded adds the check and stores it, so the
 * driver must call them in that order. They capture this, so the recorder must stay in place while
 * the driver runs.
 */
#include "demo/DemoRecorder.h"

#include "app/Game.h"
#include "app/GameDriver.h"
#include "demo/WorldCheck.h"
#include "platform/Clock.h"

#include <utility>

DemoRecorder::DemoRecorder(GameDriver& driver, double startClock, std::function<double()> clock,
                           std::function<PassInput()> input)
{
    recorded.width = static_cast<std::uint32_t>(driver.width);
    recorded.height = static_cast<std::uint32_t>(driver.height);
    recorded.startClock = startClock;
    // Without a seed from the driver the whole part of startClock serves, 12.7 giving 12. It is
    // handed back so that the game uses the recorded seed.
    recorded.seed = driver.seed ? *driver.seed : static_cast<unsigned>(static_cast<long long>(startClock));
    driver.seed = recorded.seed;
    Clock::freezeAt(startClock);

    driver.passClock = [this, clock = std::move(clock)] {
        current = DemoFile::Pass{};
        current.clock = clock();
        return current.clock;
    };
    driver.input = [this, input = std::move(input)] {
        const PassInput pass = input();
        current.input = pass.keys.bits() | (pass.windowOpen ? 0 : DemoFile::WindowClosed);
        return pass;
    };
    driver.passEnded = [this](const Game& game) {
        current.check = worldCheck(game);
        recorded.passes.push_back(current);
    };
}

DemoFile DemoRecorder::demo(const Game& game) const
{
    DemoFile demo = recorded;
    demo.end = worldEnd(game);
    return demo;
}
