#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What a run's checks of its own figures found: trusted, or one line per check that failed.
struct TimingVerdict {
    bool trusted = true;
    std::vector<std::string> failures;

    void fail(const std::string& line);
    // Takes the other verdict's failures in.
    void add(const TimingVerdict& other);
};

// The checks a timed run makes of its own frame times, which catch a clock that did not see the drawing:
// - no more than FloorOutlierShare of the frames may take less than FloorShare of what reading back one
//   pixel costs, since every frame ends with such a read. The readback is timed at one moment of the run; on
//   a busy machine that moment can be slower than a whole frame later on (seen on zink: a readback of
//   1.90 ms, a frame of 1.79 ms), while a clock that misses the drawing puts most frames far below it;
// - the mean frame may not be both more than MeanOverMedian times the median and more than
//   SpreadSlackMilliseconds above it: where a clock misses the drawing of most frames, the few frames that
//   do wait carry the work of all the others, and the mean runs far above the median. The slack keeps a
//   machine with ten times as many jobs as cores, whose scheduler then adds tens of milliseconds to a frame
//   now and then, from failing runs of frames under a millisecond (judged from SpreadFrames frames on;
//   fewer say too little);
// - no frame's GPU time may be more than GpuOverWall times its own time plus GpuSlackMilliseconds: the
//   implementation's own time for a frame's commands lies within the frame, so a frame time below it ended
//   before the drawing did (or the implementation's figure is no duration).
class TimingChecks {
public:
    static constexpr double FloorShare = 0.75;
    static constexpr double FloorOutlierShare = 0.01;
    static constexpr double MeanOverMedian = 3.0;
    static constexpr double SpreadSlackMilliseconds = 3.0;
    static constexpr std::size_t SpreadFrames = 20;
    static constexpr double GpuOverWall = 1.1;
    static constexpr double GpuSlackMilliseconds = 0.1;

    // The checks of one run's frames, named `what` in the lines: `wall` and `gpu` per frame in milliseconds
    // (gpu[k] for wall[k]; negative, or no entry: not known), `floorMilliseconds` what reading back one
    // pixel costs.
    static TimingVerdict of(const std::string& what, const std::vector<double>& wall, const std::vector<double>& gpu,
                            double floorMilliseconds);
};
