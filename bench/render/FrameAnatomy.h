#pragma once

#include "Anatomy.h"
#include "FragmentCounter.h"
#include "timing/QueryProcs.h"
#include "render/FrameProbe.h"
#include "timing/FrameTimer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct Game;
struct GameDriver;

// Takes frames apart. After a pass that drew, measure() draws the same frame again through the game's own
// redraw, several times: whole; once without each part, in an order that rotates from frame to frame so
// that no part is always timed first; once with every part left out (the rest of the frame's own work);
// once with every visible pixel shaded once (the limit: the frame's own final depth, GL_EQUAL, no clear);
// and every few frames three more times to count fragments (FragmentCounter). A part's time is the median
// over the frames of the whole frame's time minus the frame's time without it, both timed on the same frame
// by the frame timer (until the drawing is read back), so that what the frame shows cancels out. The main
// clear is the exception: without it the frame drawn again would fail its own depth test almost everywhere,
// so it is timed by clearing twice instead. The parts are timed by the wall clock, not by timer queries: the
// software rasterizer times only its rasterizer threads with them, not the vertex work done in the calling
// thread.
//
// Parts left out keep their effects on the game (FrameProbe), so redrawing changes nothing a replay checks.
class FrameAnatomy {
public:
    struct Options {
        bool savings = true;   // the frame's savings on (FrameProbe::savings)
        int countEvery = 4;    // count fragments in every n-th measured frame
        // One row for the reflections of all pools, rather than one per pool: a demo plays levels with other
        // pools, and a part must be there in every frame to be timed over all of them.
        bool poolsTogether = false;
        int width = 1024;
        int height = 600;
        // Where the frame timer's readings come from; none: the current context's (a test gives a made-up
        // clock and drawing).
        std::optional<FrameTimer::Seams> timing;
        double frameFloor = 0.0; // the timing checks' floor under a frame; 0: what reading back a pixel costs
    };

    // Parts of the frame left out together: one row of the anatomy.
    struct Group {
        std::string name;
        FramePart part;
        std::vector<int> indices; // the parts' own indices; empty: all of them
        bool holds(FramePart p, int index) const;
        bool doubled() const { return part == FramePart::MainClear; } // timed by drawing it twice
    };
    // Draws the frame once more through the probe.
    using Drawing = std::function<void(const FrameProbe& probe)>;

    explicit FrameAnatomy(const Options& options);

    // Measures the frame the last pass drew; a pass that drew nothing is skipped.
    void measure(Game& game, GameDriver& driver);
    // The timing part of measure(), for the given rows and drawing: whole, each group varied, nothing, and
    // the limit when the savings are on.
    void time(const std::vector<Group>& groups, const Drawing& draw);
    // Everything measured so far, with the passes' own times given, and the timing checks of the whole
    // frames drawn again.
    Anatomy result(const std::string& workload, const std::vector<double>& passMilliseconds);
    int framesMeasured() const { return measured; }

    // The rows of a frame of this game, in the order the frame draws them.
    std::vector<Group> groupsOf(const Game& game) const;

private:
    double timed(const Drawing& draw, const FrameProbe& probe);
    TimingVerdict checkWholeFrames(const std::string& workload);
    void countFragments(const std::vector<Group>& groups, const Drawing& draw);
    // The probe that leaves the group out (or, for a doubled one, draws it twice).
    FrameProbe varied(const Group& group) const;

    Options options;
    FrameTimer timer;
    QueryProcs queries;
    std::unique_ptr<FragmentCounter> counter;
    int measured = 0;
    int counted = 0;
    std::vector<double> whole;
    std::vector<std::size_t> wholeFrames; // the timer's numbers of the whole frames
    std::vector<double> rest;
    std::vector<double> limit;
    std::map<std::string, std::vector<double>> saved; // per group name: whole minus without, per frame
    std::vector<std::string> order;                   // group names as first seen
    std::map<std::string, std::array<double, FragmentCounter::CountKinds>> fragments;
};
