#pragma once

#include <cstddef>
#include <regex>

// The one line a timed replay prints, for tests that match a whole line against it:
//   "150 frames 2.1 seconds 70.5 fps (median 13.9 ms, p95 17.1 ms), 1 % low 40.1 fps, 0.1 % low 38.0 fps;
//    GPU 3.1 ms and CPU 20.5 ms a frame on average; software rasterizer: says nothing of a graphics card;
//    timing checks hold"
struct TimedemoLine {
    // The line of a replay of `frames` passes whose timing checks held: the frame figures and the lows, the
    // mean GPU time (or, without `gpuTimes`, "(no GPU times)") and a CPU time above 0, then that the renderer
    // is a software rasterizer or not.
    static std::regex held(std::size_t frames, bool gpuTimes = true);
};
