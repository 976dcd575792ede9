/*
 * Finds what each part of a frame costs by drawing the same frame repeatedly with parts left out
 * and subtracting the times. measure() lists the frame's groups, times the variants and, on some
 * frames, counts fragments; result() reduces what has piled up to medians and averages. Samples
 * are kept by group name, so groups of different levels share a row when their names agree. The
 * driver's probe is swapped for each drawing and put back at the end.
 */
#include "FrameAnatomy.h"

#include "app/Game.h"
#include "app/GameDriver.h"
#include "app/MainLoop.h"
#include "effects/PoolList.h"
#include "level/Level.h"
#include "platform/Gl.h"

#include <algorithm>
#include <numeric>

namespace {

// The scenery rows: a legend entry's model name decides which.
const char* sceneryRow(const std::string& modelName)
{
    if (modelName == "floor")
        return "floor";
    if (modelName == "wall")
        return "walls";
    // Any other name counts as a prop, so no scenery entry is without a row.
    return "props";
}

// Takes its own copy, as sorting would break the frame order that the sample lists share.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // An even count takes the mean of the middle two: 1, 2, 4, 9 gives 3.
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace

bool FrameAnatomy::Group::holds(FramePart p, int index) const
{
    return p == part && (indices.empty() || std::find(indices.begin(), indices.end(), index) != indices.end());
}

FrameAnatomy::FrameAnatomy(const Options& anatomyOptions)
    : options(anatomyOptions), timer(options.timing ? *options.timing : FrameTimer::currentContext()),
      queries(QueryProcs::load())
{
    // Without query support the counter stays null, and the anatomy has times but no fragment
    // counts.
    if (queries.available())
        counter = std::make_unique<FragmentCounter>(queries);
}

// In the order the frame draws them: the pools' pre-passes, the clear, the scene, the overlay, the swap.
std::vector<FrameAnatomy::Group> FrameAnatomy::groupsOf(const Game& game) const
{
    std::vector<Group> groups;
    const Level& level = *game.level;
    if (options.poolsTogether)
        groups.push_back(Group{"pool reflections", FramePart::PoolReflection, {}});
    // The index is the pool's place in the list, from 0, while the name counts from 1.
    for (std::size_t i = 0; i < level.pools->pools.size() && !options.poolsTogether; ++i)
        groups.push_back(Group{"pool " + std::to_string(i + 1) + " reflection", FramePart::PoolReflection,
                               {static_cast<int>(i)}});
    groups.push_back(Group{"main clear", FramePart::MainClear, {}});
    groups.push_back(Group{"pool surfaces", FramePart::PoolSurfaces, {}});
    for (const char* row : {"floor", "walls", "props"}) {
        Group scenery{row, FramePart::Scenery, {}};
        for (std::size_t j = 0; j < level.legend.size(); ++j)
            if (!level.legend[j]->isEnemy && std::string(sceneryRow(level.legend[j]->name)) == row)
                scenery.indices.push_back(static_cast<int>(j));
        // A row without entries must be dropped: holds() reads empty indices as every index, so an
        // empty "props" row would leave out the floor and walls too.
        if (!scenery.indices.empty())
            groups.push_back(scenery);
    }
    for (FramePart part : {FramePart::Bounds, FramePart::Hero, FramePart::Monsters, FramePart::Fireballs,
                           FramePart::Overlay, FramePart::Swap})
        groups.push_back(Group{framePartName(part), part, {}});
    return groups;
}

// The group is captured by value, so the probe does not depend on the caller's group staying
// alive.
FrameProbe FrameAnatomy::varied(const Group& group) const
{
    FrameProbe probe;
    probe.savings = options.savings;
    if (!group.doubled()) {
        probe.draws = [group](FramePart part, int index) { return !group.holds(part, index); };
        return probe;
    }
    probe.draws = [](FramePart, int) { return true; };
    // The extra clear comes on top of the frame's own, which still runs because draws() answers
    // true.
    probe.begins = [](FramePart part, int) {
        if (part == FramePart::MainClear)
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };
    return probe;
}

double FrameAnatomy::timed(const Drawing& draw, const FrameProbe& probe)
{
    const FrameProbe timed = timer.probeAround(&probe);
    timer.start();
    draw(timed);
    return timer.frame(timer.stop()).wallMilliseconds;
}

void FrameAnatomy::measure(Game& game, GameDriver& driver)
{
    // The pass's triangle count tells whether it drew; without triangles there is no frame to
    // repeat.
    if (game.frameStats.triangles <= 0)
        return;
    const FrameProbe* played = driver.probe;
    const Drawing draw = [&game, &driver](const FrameProbe& probe) {
        driver.probe = &probe;
        redrawFrame(game, driver);
    };
    // Waits for the pass's own drawing to finish, so that its remainder is not charged to the
    // first timed drawing.
    glFinish();
    // Decided before time() raises the frame number: with countEvery 4, frames 0, 4 and 8 are
    // counted.
    const bool countThisFrame = counter && measured % options.countEvery == 0;
    const std::vector<Group> groups = groupsOf(game);
    time(groups, draw);
    if (countThisFrame)
        countFragments(groups, draw);
    // The probes used above are local to these calls, so the driver must not keep pointing at one.
    driver.probe = played;
}

void FrameAnatomy::time(const std::vector<Group>& groups, const Drawing& draw)
{
    for (const Group& group : groups)
        if (saved.find(group.name) == saved.end())
            order.push_back(group.name);

    // Item 0 is the whole frame, the last one the frame with no part at all; every draws() call answers, so
    // that each drawing costs what the others cost.
    FrameProbe all;
    all.savings = options.savings;
    all.draws = [](FramePart, int) { return true; };
    FrameProbe none = all;
    none.draws = [](FramePart, int) { return false; };
    const std::size_t restTurn = groups.size() + 1;
    std::vector<std::size_t> turns(groups.size() + 2);
    std::iota(turns.begin(), turns.end(), 0);
    // With three groups there are five turns; frame 2 runs them as 2, 3, 4, 0, 1. Times are stored
    // by turn, not by position, so the rotation does not affect the subtraction.
    std::rotate(turns.begin(), turns.begin() + static_cast<std::ptrdiff_t>(measured % turns.size()), turns.end());
    std::vector<double> times(turns.size());
    for (std::size_t turn : turns) {
        times[turn] = timed(draw, turn == 0 ? all : turn == restTurn ? none : varied(groups[turn - 1]));
        if (turn == 0)
            wholeFrames.push_back(timer.frames() - 1);
    }
    whole.push_back(times[0]);
    rest.push_back(times[restTurn]);
    // If the whole frame takes 10 ms and the frame without a part 8 ms, the part took 2 ms. For
    // the doubled clear the sign turns: 10.5 ms with two clears gives 0.5 ms. Noise can make a
    // small part negative.
    for (std::size_t g = 0; g < groups.size(); ++g)
        saved[groups[g].name].push_back(groups[g].doubled() ? times[g + 1] - times[0] : times[0] - times[g + 1]);

    // The limit needs the window's depth as the whole frame leaves it, which a pre-pass drawing into the
    // window would clear.
    if (options.savings) {
        // This drawing is not timed; it only leaves the final depth for the next one.
        draw(all);
        FrameProbe shadedOnce = all;
        shadedOnce.draws = [](FramePart part, int) {
            if (part != FramePart::MainClear)
                return true;
            // Set where the clear would come, so that the pre-passes before it still draw with the
            // usual depth state. Returning false then skips the clear and keeps the stored depth.
            glDepthFunc(GL_EQUAL);
            glDepthMask(GL_FALSE);
            return false;
        };
        limit.push_back(timed(draw, shadedOnce));
        // Put back at once: with the depth mask off, a later glClear would leave the depth buffer
        // as it is.
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
    }
    measured += 1;
}

// Passed first: the drawing it makes leaves the frame's final depth for Visible.
void FrameAnatomy::countFragments(const std::vector<Group>& groups, const Drawing& draw)
{
    // Fragments are kept in units of the window's area: at 1024 by 600, 921600 fragments count as
    // 1.5.
    const double pixels = static_cast<double>(options.width) * options.height;
    std::array<std::map<FragmentCounter::PartKey, std::uint64_t>, FragmentCounter::CountKinds> drawn;
    for (FragmentCounter::Count how : {FragmentCounter::Passed, FragmentCounter::Visible, FragmentCounter::Rasterized}) {
        // Skipped kinds leave an empty map, which adds nothing to the sums below.
        if (how == FragmentCounter::Visible && !options.savings)
            continue;
        draw(counter->probe(how, options.savings));
        drawn[how] = counter->collect();
    }
    for (const Group& group : groups) {
        std::array<double, FragmentCounter::CountKinds>& sums = fragments[group.name];
        for (int how = 0; how < FragmentCounter::CountKinds; ++how)
            for (const auto& [key, samples] : drawn[how])
                if (group.holds(key.first, key.second))
                    sums[how] += static_cast<double>(samples) / pixels;
    }
    counted += 1;
}

TimingVerdict FrameAnatomy::checkWholeFrames(const std::string& workload)
{
    timer.settle();
    std::vector<double> gpu;
    // time() adds one entry to both lists per frame, so gpu[i] and whole[i] belong to the same
    // drawing.
    for (std::size_t frame : wholeFrames)
        gpu.push_back(timer.frame(frame).gpuMilliseconds);
    const double floor = options.frameFloor > 0.0 ? options.frameFloor : timer.readbackMilliseconds();
    return TimingChecks::of(workload + ", the whole frame drawn again", whole, gpu, floor);
}

Anatomy FrameAnatomy::result(const std::string& workload, const std::vector<double>& passMilliseconds)
{
    Anatomy anatomy;
    anatomy.timing = checkWholeFrames(workload);
    anatomy.workload = workload;
    anatomy.savings = options.savings;
    anatomy.frames = measured;
    anatomy.countedFrames = counted;
    anatomy.wholeMilliseconds = median(whole);
    anatomy.restMilliseconds = median(rest);
    anatomy.passMilliseconds = median(passMilliseconds);
    anatomy.limitMilliseconds = limit.empty() ? -1.0 : median(limit);
    for (const std::string& name : order) {
        Anatomy::Row row;
        row.part = name;
        // The median of the per-frame differences, not the difference of two medians, so the rows
        // need not add up to the whole frame.
        row.milliseconds = median(saved.at(name));
        row.share = anatomy.wholeMilliseconds > 0.0 ? row.milliseconds / anatomy.wholeMilliseconds : 0.0;
        const auto counts = fragments.find(name);
        const bool countable = name != "main clear" && name != "swap";
        if (counted > 0 && countable && counts != fragments.end()) {
            // Divided by all counted frames, so a part that was absent from some of them is
            // averaged in as zero there.
            row.rasterized = counts->second[FragmentCounter::Rasterized] / counted;
            row.passed = counts->second[FragmentCounter::Passed] / counted;
            // Matches both the joint row and the rows per pool; "pool surfaces" draws into the
            // window and keeps its visible count.
            const bool ownTarget = name.find("reflection") != std::string::npos;
            if (options.savings && !ownTarget)
                row.visible = counts->second[FragmentCounter::Visible] / counted;
        }
        anatomy.parts.push_back(row);
    }
    return anatomy;
}
