/*
 * Measures each pass of a replay by wrapping two of the driver's callbacks and swapping its probe
 * while the pass runs. Timing starts before the original clock is called and stops before the
 * original end callback, so the first counts towards the pass and the second does not. The
 * wrappers capture this object, which must stay in place while the driver can call them.
 */
#include "DemoTiming.h"

#include "RefreshStandIn.h"
#include "app/Game.h"
#include "app/GameDriver.h"
#include "results/FrameStatistics.h"

#include <cstdio>
#include <numeric>
#include <utility>

DemoTiming::DemoTiming(GameDriver& gameDriver, RefreshStandIn* refresh) : driver(gameDriver), display(refresh)
{
    driver.passClock = [this, clock = std::move(driver.passClock)] {
        passStarts();
        return clock();
    };
    driver.passEnded = [this, ended = std::move(driver.passEnded)](const Game& game) {
        passEnds(!game.running);
        ended(game);
    };
}

void DemoTiming::passStarts()
{
    if (!timer) {
        FrameTimer::Seams seams = FrameTimer::currentContext();
        if (display != nullptr)
            seams.clock = [this] { return display->now(); };
        timer = std::make_unique<FrameTimer>(std::move(seams));
    }
    // Read afresh at every pass, since passEnds puts this probe back.
    played = driver.probe;
    passProbe = timer->probeAround(played);
    driver.probe = &passProbe;
    if (display != nullptr)
        display->frameStarts();
    timer->start();
}

void DemoTiming::passEnds(bool last)
{
    // The held swap comes before the timer stops, so it counts towards the pass's time.
    if (display != nullptr)
        display->swapHeld();
    const FrameTime& time = timer->frame(timer->stop());
    driver.probe = played;
    passes.push_back(time.wallMilliseconds);
    cpu.push_back(time.cpuMilliseconds);
    floor = timer->readbackMilliseconds();
    if (!last)
        return;
    timer->release();
    for (std::size_t frame = 0; frame < timer->frames(); ++frame)
        gpu.push_back(timer->frame(frame).gpuMilliseconds);
}

TimingVerdict DemoTiming::verdict() const
{
    return TimingChecks::of("the replay", passes, gpu, floor);
}

std::string DemoTiming::summary() const
{
    const double seconds = std::accumulate(passes.begin(), passes.end(), 0.0) / 1000.0;
    char line[200];
    // Three passes of 20 ms sum to 0.06 seconds and give 50 fps; a sum of zero prints 0.0 fps
    // instead of dividing by it.
    std::snprintf(line, sizeof line, "%zu frames %.1f seconds %.1f fps (median %.1f ms, p95 %.1f ms)", passes.size(),
                  seconds, seconds > 0.0 ? static_cast<double>(passes.size()) / seconds : 0.0,
                  FrameStatistics::medianOf(passes), FrameStatistics::percentile(passes, 95.0));
    return line;
}
