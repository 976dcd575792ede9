#pragma once

#include <vector>

// Whether frame times pile up at whole multiples of a display's refresh interval: what a driver that
// ignores the swap interval asked for (0: do not wait) does, holding every swap until the next refresh.
// Frames judged capped at a refresh rate R (interval T = 1000 / R ms) when, of at least MinFrames frames,
//   - at least OnIntervalShare lie within Tolerance x T of a whole multiple of T (1 to 4 intervals),
//   - at least OneIntervalShare lie within it of T itself: the fastest frames sit on the refresh, and
//   - at most FasterShare are shorter than (1 - Tolerance) x T: nothing gets past the refresh.
// The rates tried are those displays run at; the lowest that fits is taken (frames capped at 60 Hz also lie
// on multiples of 120 Hz's interval). An uncapped renderer that happens to draw every frame within 3 % of
// one such interval would be judged capped too, so only frames that ended in a buffer swap are judged: the
// bench's frames, which swap nothing, cannot be held by a display.
struct RefreshCap {
    static constexpr int MinFrames = 10;
    static constexpr double Tolerance = 0.03;
    static constexpr double OnIntervalShare = 0.75;
    static constexpr double OneIntervalShare = 0.10;
    static constexpr double FasterShare = 0.05;
    static constexpr int MostIntervals = 4;

    bool capped = false;
    double refreshHz = 0.0;  // the refresh rate the frames pile up at; 0 when not capped
    double onInterval = 0.0; // the share of the frames on its multiples

    static RefreshCap find(const std::vector<double>& milliseconds);
    // The share of the frames within Tolerance of `fewest` to `most` whole intervals of `intervalMs`, and
    // the share shorter than the interval less the tolerance.
    static double shareOnMultiples(const std::vector<double>& milliseconds, double intervalMs, int fewest, int most);
    static double shareFaster(const std::vector<double>& milliseconds, double intervalMs);
};
