/*
 * Makes a clock whose frames end on refresh boundaries. frameStarts and swapHeld only set flags,
 * which the next call of now acts on and clears. The jumps add up in offset.
 */
#include "RefreshStandIn.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

double steadyMilliseconds()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

RefreshStandIn::RefreshStandIn(double hz, std::function<double()> readClock)
    : clock(readClock ? std::move(readClock) : steadyMilliseconds), interval(1000.0 / hz)
{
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

void RefreshStandIn::frameStarts()
{
    starting = true;
}

void RefreshStandIn::swapHeld()
{
    ending = true;
}

double RefreshStandIn::now()
{
    double reading = clock() + offset;
    if (ending) {
        // The swap shows the frame at the first refresh after its drawing was done: the clock jumps there,
        // and runs on from it.
        const double intervals = std::max(1.0, std::ceil((reading - began) / interval));
        // At 50 Hz, a frame begun at 100 and read at 127 takes ceil(1.35) = 2 intervals: shown is
        // 140 and offset grows by 13.
        const double shown = began + intervals * interval;
        offset += shown - reading;
        reading = shown;
        ending = false;
    }
    // After the jump, so that a reading that both ends and starts a frame begins at the refresh.
    if (starting) {
        began = reading;
        starting = false;
    }
    return reading;
}
