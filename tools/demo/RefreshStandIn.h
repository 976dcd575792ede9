#pragma once

#include <functional>

// For tests: a display that holds every swap until its next refresh, as a driver does that ignores the swap
// interval asked for, stood in for through the frame timer's clock. A frame timed on the stand-in's clock
// ends, as the timer sees it, on the first whole number of refresh intervals of a display at `hz` (at least
// one) after it began, however long the machine's scheduler kept the process from running meanwhile;
// between frames the clock runs on as the steady clock does. Nothing waits, so the frames the timer sees do
// not depend on the load of the machine. The demo tool takes one when DUNMOR_TEST_REFRESH_HZ names a rate;
// the game and the tools' real runs never do.
class RefreshStandIn {
public:
    // `clock`: milliseconds from any fixed start; empty: the steady clock.
    explicit RefreshStandIn(double hz, std::function<double()> clock = {});
    RefreshStandIn(const RefreshStandIn&) = delete;
    RefreshStandIn& operator=(const RefreshStandIn&) = delete;

    // The rate DUNMOR_TEST_REFRESH_HZ gives, from 1 to 1000 Hz; 0 when it gives none.
    static double fromEnvironment();

    // The clock for the frame timer, in milliseconds.
    double now();
    // The clock's next reading is the start of a frame (FrameTimer::start reads it once, last).
    void frameStarts();
    // The clock's next reading is the end of that frame, which the display held until its refresh
    // (FrameTimer::stop reads it first, once the drawing is done).
    void swapHeld();

    double intervalMilliseconds() const { return interval; }

private:
    std::function<double()> clock;
    double interval;
    double offset = 0.0; // what the held swaps have added to the clock so far
    double began = 0.0;  // the reading that started the frame
    bool starting = false;
    bool ending = false;
};
