#pragma once

#include <chrono>

struct GameDriver;

// For tests: holds every pass of a replay until a whole number of refresh intervals of a display at `hz`
// has passed since it began, as a driver does that ignores the swap interval asked for and waits for the
// display's refresh at every swap. The tool takes one when DUNMOR_TEST_REFRESH_HZ names a rate; the game
// and the tools' real runs never do. Set it up after the timing, so that the timing sees the waits.
class RefreshStandIn {
public:
    RefreshStandIn(GameDriver& driver, double hz);
    RefreshStandIn(const RefreshStandIn&) = delete;
    RefreshStandIn& operator=(const RefreshStandIn&) = delete;

    // The rate DUNMOR_TEST_REFRESH_HZ gives, from 1 to 1000 Hz; 0 when it gives none.
    static double fromEnvironment();

private:
    void waitForRefresh();

    std::chrono::steady_clock::duration interval;
    std::chrono::steady_clock::time_point passStart;
};
