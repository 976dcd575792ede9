#pragma once

#include "render/FrameProbe.h"
#include "timing/ProcessUsage.h"
#include "timing/TimerQueryProcs.h"

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

// The figures of one timed frame.
struct FrameTime {
    double wallMilliseconds = 0.0; // from the start of the frame until its drawing was read back
    double cpuMilliseconds = 0.0;  // of the whole process meanwhile
    long minorFaults = 0;
    // The implementation's own time for the frame's drawing, from its main clear to its overlay
    // (GL_TIME_ELAPSED); negative where timer queries are not offered, or while the query has not been read.
    double gpuMilliseconds = -1.0;
};

// Times frames to a point that truly waits for their drawing. glFinish alone is not that point: some
// implementations (zink) return from it before the drawing is done, so the timer reads one pixel back after
// it, which no implementation can answer before the pixel is drawn. Where the context offers timer queries,
// the implementation also times each frame's drawing itself: a pass drawn through the timer's probe
// (probeAround) runs a GL_TIME_ELAPSED query from the start of its main clear to the end of its overlay, the
// last part it draws: the main view and the health bars, not the pools' reflections drawn into their own
// targets before it. A query begun or ended anywhere outside the window's own scene lands llvmpipe with a
// scene of its own over every tile of the window, 0.1 to 0.35 ms a frame that the frame does not need (begun
// before the pass's game work, before a reflection's target is bound, or ended after the pass's glFlush).
// The queries come from a ring of query objects whose results are taken once they are ready, a frame or
// more later, so that reading them never stalls; only a frame that needs the query object of a frame still
// out waits for it, before its own time starts. The first frame goes without a query: under Wine its result
// came out as a reading of the implementation's clock rather than a duration (31 minutes for a frame of
// 17 ms). After the first frame the timer measures what reading back one pixel costs (the fastest of a few
// reads), the floor under any frame's time.
class FrameTimer {
public:
    static constexpr std::size_t Slots = 4;       // frames whose queries may be out at once
    static constexpr int ReadbackSamples = 9;     // reads of one pixel timed after the first frame

    // Where the timer's readings come from.
    struct Seams {
        std::function<double()> clock;        // milliseconds from any fixed start
        std::function<void()> waitForDrawing; // returns once everything sent so far is drawn
        std::function<ProcessUsage()> usage;  // what the process has used so far
        TimerQueryProcs queries;              // none: the implementation's own time is not offered
    };
    // The current context's: a steady clock, glFinish then one pixel read back, the process's usage, and the
    // timer queries when the context offers them.
    static Seams currentContext();

    explicit FrameTimer(Seams seams);
    // Releases the query objects unless release() did: the context that made them must be current.
    ~FrameTimer();
    FrameTimer(const FrameTimer&) = delete;
    FrameTimer& operator=(const FrameTimer&) = delete;

    // Starts timing a frame: the frame's figures cover what is sent from now on until stop().
    void start();
    // Ends the frame started last, once its drawing is done; returns the frame's number, from 0. The first
    // one then measures the readback.
    std::size_t stop();
    // A probe for the frame's pass that begins the frame's query as its main clear begins and ends it as the
    // overlay ends, and leaves everything else to `inner` (borrowed; null: the game's own frame). It borrows
    // the timer. A frame drawn without it, or without a main clear, has no GPU time.
    FrameProbe probeAround(const FrameProbe* inner);
    // Reads every query still out, waiting for the ones not ready.
    void settle();
    // Settles and deletes the query objects while their context is still current; later frames have no
    // GPU time.
    void release();

    // The figures of frame `number`, as far as they are known.
    const FrameTime& frame(std::size_t number) const { return times[number]; }
    std::size_t frames() const { return times.size(); }
    bool gpuOffered() const { return seams.queries.available(); }
    // The fastest read of one pixel timed after the first frame; negative before it.
    double readbackMilliseconds() const { return readback; }

private:
    void measureReadback();
    // Reads the oldest query out into its frame; with `wait`, also one that is not ready. False when the
    // oldest is not ready and `wait` is false.
    bool readOldest(bool wait);
    // Begins and ends the running frame's query, once each.
    void beginQuery();
    void endQuery();

    Seams seams;
    std::array<GLuint, Slots> queries{};
    bool queriesMade = false;
    struct Pending {
        std::size_t frame;
        GLuint query;
    };
    std::deque<Pending> pending; // frames whose queries are out, oldest first
    std::size_t nextQuery = 0;   // queries begun so far; the next one is queries[nextQuery % Slots]
    std::vector<FrameTime> times;
    bool querying = false;   // the frame started last may have a query
    bool queryBegun = false; // it has begun
    bool queryEnded = false; // it has ended
    double started = 0.0;
    ProcessUsage usageAtStart;
    double readback = -1.0;
};
