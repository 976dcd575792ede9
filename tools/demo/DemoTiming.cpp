#include "DemoTiming.h"

#include "app/Game.h"
#include "app/GameDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <utility>

namespace {

// Nearest-rank percentile of the values (0 for none).
double percentile(std::vector<double> values, double percent)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(percent / 100.0 * static_cast<double>(values.size())));
    return values[std::min(values.size() - 1, rank == 0 ? 0 : rank - 1)];
}

// The mean of the values that are known (not negative); negative when none is.
double meanOfKnown(const std::vector<double>& values)
{
    double sum = 0.0;
    int known = 0;
    for (double value : values)
        if (value >= 0.0) {
            sum += value;
            known += 1;
        }
    return known > 0 ? sum / known : -1.0;
}

} // namespace

DemoTiming::DemoTiming(GameDriver& gameDriver) : driver(gameDriver)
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
    if (!timer)
        timer = std::make_unique<FrameTimer>(FrameTimer::currentContext());
    played = driver.probe;
    passProbe = timer->probeAround(played);
    driver.probe = &passProbe;
    timer->start();
}

void DemoTiming::passEnds(bool last)
{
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
    std::snprintf(line, sizeof line, "%zu frames %.1f seconds %.1f fps (median %.1f ms, p95 %.1f ms)", passes.size(),
                  seconds, seconds > 0.0 ? static_cast<double>(passes.size()) / seconds : 0.0,
                  percentile(passes, 50.0), percentile(passes, 95.0));
    const double gpuMean = meanOfKnown(gpu);
    char figures[120];
    if (gpuMean < 0.0)
        std::snprintf(figures, sizeof figures, "; CPU %.1f ms a frame on average (no GPU times)", meanOfKnown(cpu));
    else
        std::snprintf(figures, sizeof figures, "; GPU %.1f ms and CPU %.1f ms a frame on average", gpuMean,
                      meanOfKnown(cpu));
    std::string text = std::string(line) + figures;
    const TimingVerdict checked = verdict();
    if (checked.trusted)
        return text + "; timing checks hold";
    text += "; TIMING NOT TO BE TRUSTED: ";
    for (std::size_t k = 0; k < checked.failures.size(); ++k)
        text += (k == 0 ? "" : "; ") + checked.failures[k];
    return text;
}
