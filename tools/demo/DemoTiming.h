#pragma once

#include <chrono>
#include <string>
#include <vector>

struct GameDriver;

// Times every pass of a replay, from the start of the pass to the end of its GL work (glFinish), by
// wrapping the driver's pass clock and end-of-pass seams. Set it up after the player.
class DemoTiming {
public:
    explicit DemoTiming(GameDriver& driver);

    // "2345 frames 31.2 seconds 75.1 fps (median 12.9 ms, p95 17.4 ms)": every pass is a frame; the seconds
    // are the passes' summed wall time; median and p95 as a result file has them (FrameStatistics).
    std::string summary() const;
    const std::vector<double>& milliseconds() const { return passes; }

private:
    std::chrono::steady_clock::time_point passStart;
    std::vector<double> passes;
};
