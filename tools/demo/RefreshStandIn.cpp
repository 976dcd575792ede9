#include "RefreshStandIn.h"

#include "app/GameDriver.h"
#include "platform/Gl.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

RefreshStandIn::RefreshStandIn(GameDriver& driver, double hz)
    : interval(std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / hz)))
{
    driver.passClock = [this, clock = std::move(driver.passClock)] {
        passStart = std::chrono::steady_clock::now();
        return clock();
    };
    driver.passEnded = [this, ended = std::move(driver.passEnded)](const Game& game) {
        glFinish();
        waitForRefresh();
        ended(game);
    };
}

double RefreshStandIn::fromEnvironment()
{
    const char* text = std::getenv("DUNMOR_TEST_REFRESH_HZ");
    if (text == nullptr)
        return 0.0;
    char* end = nullptr;
    const double hz = std::strtod(text, &end);
    return end != text && *end == '\0' && hz >= 1.0 && hz <= 1000.0 ? hz : 0.0;
}

void RefreshStandIn::waitForRefresh()
{
    const auto elapsed = std::chrono::steady_clock::now() - passStart;
    const auto intervals = std::max<long long>(1, (elapsed + interval - std::chrono::steady_clock::duration(1)) / interval);
    const auto refresh = passStart + intervals * interval;
    // Sleep to a millisecond before the refresh, then wait out the rest: a sleep alone overshoots it.
    std::this_thread::sleep_until(refresh - std::chrono::milliseconds(1));
    while (std::chrono::steady_clock::now() < refresh) {
    }
}
