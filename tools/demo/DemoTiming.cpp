#include "DemoTiming.h"

#include "app/GameDriver.h"
#include "platform/Gl.h"
#include "results/FrameStatistics.h"

#include <cstdio>
#include <numeric>
#include <utility>

DemoTiming::DemoTiming(GameDriver& driver)
{
    driver.passClock = [this, clock = std::move(driver.passClock)] {
        passStart = std::chrono::steady_clock::now();
        return clock();
    };
    driver.passEnded = [this, ended = std::move(driver.passEnded)](const Game& game) {
        glFinish();
        passes.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - passStart).count());
        ended(game);
    };
}

std::string DemoTiming::summary() const
{
    const double seconds = std::accumulate(passes.begin(), passes.end(), 0.0) / 1000.0;
    char line[160];
    std::snprintf(line, sizeof line, "%zu frames %.1f seconds %.1f fps (median %.1f ms, p95 %.1f ms)", passes.size(),
                  seconds, seconds > 0.0 ? static_cast<double>(passes.size()) / seconds : 0.0,
                  FrameStatistics::medianOf(passes), FrameStatistics::percentile(passes, 95.0));
    return line;
}
