#pragma once

#include <cstddef>
#include <vector>

// How the passes of a replay fill a video of a fixed frame rate, by their recorded clocks: video frame k,
// k / rate seconds after the first pass, shows the last pass whose clock is at or before that moment. A pass
// that comes and goes between two video frames shows in none; a pass that lasts longer shows in several. The
// video ends one frame after the last pass begins.
class VideoPace {
public:
    // `clocks`: the recorded clock of every pass to be replayed, in order; `rate`: video frames per second.
    VideoPace(const std::vector<double>& clocks, double rate);

    // The video frames that show `pass` (counted from 1), from firstFrame(pass) on; 0 for a pass beyond the last.
    std::size_t framesOf(std::size_t pass) const;
    // The first video frame (counted from 0) that shows `pass`, or would show it.
    std::size_t firstFrame(std::size_t pass) const;
    std::size_t frames() const { return starts.empty() ? 0 : starts.back(); }
    double seconds() const { return static_cast<double>(frames()) / rate; }

private:
    double rate;
    std::vector<std::size_t> starts; // the first video frame of every pass, then the end of the video
};
