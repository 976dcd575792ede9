#pragma once

#include "timing/FrameTimer.h"
#include "timing/TimingChecks.h"

#include <memory>
#include <string>
#include <vector>

class RefreshStandIn;
struct GameDriver;

// Times every pass of a replay with a frame timer, from the start of the pass until its drawing is done
// (FrameTimer), by wrapping the driver's pass clock and end-of-pass seams; meanwhile the pass draws through
// the timer's probe. Set it up after the player. The
// timer is made at the first pass, once the game has made its context, and lets go of its GL objects after
// the last one, before the game shuts down. With a refresh stand-in (borrowed; may be null) the timer reads
// its clock, and every pass ends as a display holding the swap to its refresh would show it.
class DemoTiming {
public:
    explicit DemoTiming(GameDriver& driver, RefreshStandIn* display = nullptr);

    // "2345 frames 31.2 seconds 75.1 fps (median 12.9 ms, p95 17.4 ms)": every pass is a frame; the seconds
    // are the passes' summed wall time; median and p95 as a result file has them (FrameStatistics). The
    // rest of the timed replay's line comes from its result file (TimedemoResults).
    std::string summary() const;
    // The timing checks of the passes timed so far.
    TimingVerdict verdict() const;
    const std::vector<double>& milliseconds() const { return passes; }
    // Each pass's CPU time of the whole process, and its GPU time (negative where the implementation gave
    // none: the first pass, or every pass without timer queries; empty until the last pass ended).
    const std::vector<double>& cpuMilliseconds() const { return cpu; }
    const std::vector<double>& gpuMilliseconds() const { return gpu; }

private:
    void passStarts();
    void passEnds(bool last);

    GameDriver& driver;
    RefreshStandIn* display;
    std::unique_ptr<FrameTimer> timer;
    const FrameProbe* played = nullptr; // the driver's own probe, while the pass goes through the timer's
    FrameProbe passProbe;
    std::vector<double> passes;
    std::vector<double> cpu;
    std::vector<double> gpu;
    double floor = -1.0;
};
