#pragma once

#include "timing/FrameTimer.h"
#include "timing/TimingChecks.h"

#include <memory>
#include <string>
#include <vector>

struct GameDriver;

// Times every pass of a replay with a frame timer, from the start of the pass until its drawing is done
// (FrameTimer), by wrapping the driver's pass clock and end-of-pass seams; meanwhile the pass draws through
// the timer's probe. Set it up after the player. The
// timer is made at the first pass, once the game has made its context, and lets go of its GL objects after
// the last one, before the game shuts down.
class DemoTiming {
public:
    explicit DemoTiming(GameDriver& driver);

    // "2345 frames 31.2 seconds 75.1 fps (median 12.9 ms, p95 17.4 ms); GPU 3.1 ms and CPU 20.5 ms a frame
    // on average; timing checks hold": every pass is a frame; the seconds are the passes' summed wall time.
    // Where the checks failed, the line says the timing is not to be trusted and why.
    std::string summary() const;
    // The timing checks of the passes timed so far.
    TimingVerdict verdict() const;
    const std::vector<double>& milliseconds() const { return passes; }

private:
    void passStarts();
    void passEnds(bool last);

    GameDriver& driver;
    std::unique_ptr<FrameTimer> timer;
    const FrameProbe* played = nullptr; // the driver's own probe, while the pass goes through the timer's
    FrameProbe passProbe;
    std::vector<double> passes;
    std::vector<double> cpu;
    std::vector<double> gpu;
    double floor = -1.0;
};
