// The demo tool's stand-in for a display that holds every swap to its refresh, read by the frame timer as
// its clock, on a made-up clock: whatever a frame's drawing and its readback take, the timer sees it end on
// a whole number of refresh intervals after it began.

#include "RefreshStandIn.h"

#include "timing/FrameTimer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(RefreshStandIn, TheTimerSeesEveryFrameEndOnTheFirstRefreshAfterItsDrawing)
{
    double clock = 1000.0;      // the made-up steady clock, in ms
    double readback = 0.05;     // what the next wait for the drawing takes
    RefreshStandIn display(30.0, [&clock] { return clock; });
    const double interval = display.intervalMilliseconds();
    FrameTimer::Seams seams;
    seams.clock = [&display] { return display.now(); };
    seams.waitForDrawing = [&] { clock += readback; };
    seams.usage = [] { return ProcessUsage{}; };
    FrameTimer timer(seams);

    const struct {
        double drawing;  // ms from the frame's start until its drawing is sent
        double readback; // ms its wait for the drawing takes: long where the scheduler kept the process off
        double between;  // ms before the next frame starts
        int intervals;   // whole intervals the timer sees
    } frames[] = {
        {5.0, 0.05, 0.0, 1},   {0.01, 0.05, 2.0, 1},  {33.0, 0.05, 0.0, 1}, {33.3, 0.05, 0.0, 2},
        {40.0, 0.05, 1.0, 2},  {5.0, 3.0, 0.0, 1},    {31.0, 3.0, 0.0, 2},  {100.0, 0.05, 10.0, 4},
        {12.0, 25.0, 0.0, 2},
    };
    for (const auto& f : frames) {
        display.frameStarts();
        timer.start();
        clock += f.drawing;
        readback = f.readback;
        display.swapHeld();
        const double seen = timer.frame(timer.stop()).wallMilliseconds;
        EXPECT_NEAR(seen, f.intervals * interval, 1e-9) << f.drawing << " ms drawn, " << f.readback << " ms read";
        readback = 0.05;
        clock += f.between;
    }
    EXPECT_NEAR(timer.readbackMilliseconds(), 0.05, 1e-9) << "the clock runs as it does between frames";
}

TEST(RefreshStandIn, ItsClockNeverRunsBackwards)
{
    double clock = 0.0;
    RefreshStandIn display(60.0, [&clock] { return clock; });
    double last = display.now();
    for (int k = 0; k < 50; ++k) {
        display.frameStarts();
        const double started = display.now();
        EXPECT_GE(started, last);
        clock += 0.7 * k;
        display.swapHeld();
        const double ended = display.now();
        const double intervals = (ended - started) / display.intervalMilliseconds();
        EXPECT_NEAR(intervals, std::round(intervals), 1e-9);
        EXPECT_GE(intervals, 1.0 - 1e-9);
        clock += 0.3;
        last = display.now();
        EXPECT_NEAR(last - ended, 0.3, 1e-9);
    }
}

} // namespace
