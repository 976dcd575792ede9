// The frame timer against a made-up clock, a made-up wait for the drawing and a made-up driver's timer
// queries whose results come in late.

#include "timing/FrameTimer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A driver's timer queries: the n-th query begun (from 1) reports n ms, and is ready once `delay` more
// queries have ended after its own. Reading a result that is not ready waits for it. The timer's first frame
// has no query, so frame n has the n-th.
struct FakeQueries {
    std::size_t delay = 0;
    GLuint made = 0;
    GLuint active = 0;
    std::size_t begun = 0;
    std::size_t ended = 0;
    std::map<GLuint, std::size_t> frameOf; // query -> the number of the begin it last had, from 1
    std::vector<GLuint> begins;            // the query of every begin, in order
    int waitedReads = 0;
    int deleted = 0;

    bool ready(GLuint query) const { return ended >= frameOf.at(query) + delay; }
};

FakeQueries fake;

void APIENTRY genQueries(GLsizei n, GLuint* ids)
{
    for (GLsizei i = 0; i < n; ++i)
        ids[i] = ++fake.made;
}

void APIENTRY deleteQueries(GLsizei n, const GLuint*)
{
    fake.deleted += n;
}

void APIENTRY beginQuery(GLenum target, GLuint id)
{
    EXPECT_EQ(target, static_cast<GLenum>(GL_TIME_ELAPSED));
    EXPECT_EQ(fake.active, 0u) << "one query at a time";
    fake.active = id;
    fake.frameOf[id] = ++fake.begun;
    fake.begins.push_back(id);
}

void APIENTRY endQuery(GLenum)
{
    fake.active = 0;
    fake.ended += 1;
}

void APIENTRY getQueryObjectuiv(GLuint id, GLenum name, GLuint* value)
{
    EXPECT_EQ(name, static_cast<GLenum>(GL_QUERY_RESULT_AVAILABLE));
    *value = fake.ready(id) ? GL_TRUE : GL_FALSE;
}

void APIENTRY getQueryObjectui64v(GLuint id, GLenum name, GLuint64* value)
{
    EXPECT_EQ(name, static_cast<GLenum>(GL_QUERY_RESULT));
    fake.waitedReads += fake.ready(id) ? 0 : 1;
    *value = static_cast<GLuint64>(fake.frameOf.at(id)) * 1000000u;
}

TimerQueryProcs fakeProcs()
{
    TimerQueryProcs procs;
    procs.queries.genQueries = genQueries;
    procs.queries.deleteQueries = deleteQueries;
    procs.queries.beginQuery = beginQuery;
    procs.queries.endQuery = endQuery;
    procs.queries.getQueryObjectuiv = getQueryObjectuiv;
    procs.getQueryObjectui64v = getQueryObjectui64v;
    return procs;
}

// A clock that only moves when told: drawing a frame takes what the test says, each wait for the drawing
// the next of `waits` (the last one again once they run out), and the process uses 3 ms of CPU time a frame.
class FrameTimerTest : public testing::Test {
protected:
    void SetUp() override { fake = FakeQueries{}; }

    FrameTimer::Seams seams(bool queries)
    {
        FrameTimer::Seams s;
        s.clock = [this] { return now; };
        s.waitForDrawing = [this] {
            now += waits[std::min(waited, waits.size() - 1)];
            waited += 1;
        };
        s.usage = [this] {
            ProcessUsage usage;
            usage.cpuMilliseconds = 3.0 * static_cast<double>(drawn);
            usage.minorFaults = static_cast<long>(drawn);
            return usage;
        };
        if (queries)
            s.queries = fakeProcs();
        return s;
    }

    // A pass through the timer's probe: its first part, its drawing and its overlay.
    std::size_t frame(FrameTimer& timer, double drawing)
    {
        const FrameProbe probe = timer.probeAround(nullptr);
        timer.start();
        probe.begins(FramePart::MainClear, 0);
        probe.ends(FramePart::MainClear, 0);
        now += drawing;
        probe.begins(FramePart::Overlay, 0);
        probe.ends(FramePart::Overlay, 0);
        drawn += 1;
        return timer.stop();
    }

    double now = 100.0;
    std::vector<double> waits{0.5};
    std::size_t waited = 0;
    std::size_t drawn = 0;
};

TEST_F(FrameTimerTest, AFrameLastsUntilItsDrawingWasWaitedForAndTheReadbackIsTheFastestReadAfterTheFirst)
{
    // The first frame's wait, then the readback's nine reads, then the second frame's wait.
    waits = {0.75, 0.5, 0.375, 0.25, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.625};
    FrameTimer timer(seams(true));
    EXPECT_LT(timer.readbackMilliseconds(), 0.0);
    EXPECT_EQ(frame(timer, 2.0), 0u);
    EXPECT_DOUBLE_EQ(timer.readbackMilliseconds(), 0.25);
    EXPECT_EQ(frame(timer, 4.0), 1u);
    EXPECT_DOUBLE_EQ(timer.frame(0).wallMilliseconds, 2.75) << "the readback's reads are no frame's";
    EXPECT_DOUBLE_EQ(timer.frame(1).wallMilliseconds, 4.625);
    EXPECT_DOUBLE_EQ(timer.frame(1).cpuMilliseconds, 3.0);
    EXPECT_EQ(timer.frame(1).minorFaults, 1);
    EXPECT_EQ(waited, 11u);
}

// Results come in two frames late: each is taken as soon as it is ready, none is waited for.
TEST_F(FrameTimerTest, GpuTimesArriveFramesLaterWithoutWaitingForThem)
{
    fake.delay = 2;
    FrameTimer timer(seams(true));
    ASSERT_TRUE(timer.gpuOffered());
    for (std::size_t k = 0; k < 10; ++k) {
        frame(timer, 1.0);
        EXPECT_LT(timer.frame(0).gpuMilliseconds, 0.0) << "the first frame has no query";
        for (std::size_t j = 1; j <= k; ++j) {
            if (j + 2 <= k)
                EXPECT_DOUBLE_EQ(timer.frame(j).gpuMilliseconds, static_cast<double>(j)) << j << " after " << k;
            else
                EXPECT_LT(timer.frame(j).gpuMilliseconds, 0.0) << j << " after " << k;
        }
    }
    EXPECT_EQ(fake.begun, 9u);
    EXPECT_EQ(fake.waitedReads, 0);
    EXPECT_EQ(fake.made, static_cast<GLuint>(FrameTimer::Slots)) << "one ring of queries for every frame";
}

// Results that never come in by themselves: starting the frame that needs the oldest frame's query object
// waits for that one result only, and the objects go round in order.
TEST_F(FrameTimerTest, ARingThatWrapsWaitsOnlyForTheFrameWhoseQueryItReuses)
{
    fake.delay = 1000;
    FrameTimer timer(seams(true));
    const std::size_t slots = FrameTimer::Slots;
    for (std::size_t k = 0; k <= slots; ++k)
        frame(timer, 1.0);
    EXPECT_EQ(fake.waitedReads, 0);
    for (std::size_t k = 1; k <= slots; ++k)
        EXPECT_LT(timer.frame(k).gpuMilliseconds, 0.0);
    frame(timer, 1.0);
    EXPECT_EQ(fake.waitedReads, 1);
    EXPECT_DOUBLE_EQ(timer.frame(1).gpuMilliseconds, 1.0);
    EXPECT_LT(timer.frame(2).gpuMilliseconds, 0.0);
    for (std::size_t k = 0; k < slots + 3; ++k)
        frame(timer, 1.0);
    ASSERT_EQ(fake.begins.size(), 2 * slots + 4);
    for (std::size_t k = slots; k < fake.begins.size(); ++k)
        EXPECT_EQ(fake.begins[k], fake.begins[k - slots]) << "query " << k;
    EXPECT_EQ(fake.waitedReads, static_cast<int>(slots) + 4);
}

TEST_F(FrameTimerTest, SettlingReadsTheFramesWhoseQueriesAreNotReadyAndReleasingDeletesThemOnce)
{
    fake.delay = 3;
    FrameTimer timer(seams(true));
    for (int k = 0; k < 4; ++k)
        frame(timer, 1.0);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_LT(timer.frame(k).gpuMilliseconds, 0.0);
    timer.settle();
    EXPECT_EQ(fake.waitedReads, 3);
    EXPECT_LT(timer.frame(0).gpuMilliseconds, 0.0);
    for (std::size_t k = 1; k < 4; ++k)
        EXPECT_DOUBLE_EQ(timer.frame(k).gpuMilliseconds, static_cast<double>(k));

    frame(timer, 1.0);
    timer.release();
    EXPECT_DOUBLE_EQ(timer.frame(4).gpuMilliseconds, 4.0) << "released after its result was read";
    EXPECT_EQ(fake.deleted, static_cast<int>(FrameTimer::Slots));
    EXPECT_FALSE(timer.gpuOffered());
    const std::size_t begins = fake.begins.size();
    frame(timer, 1.0);
    EXPECT_EQ(fake.begins.size(), begins);
    EXPECT_LT(timer.frame(5).gpuMilliseconds, 0.0);
}

// Through the timer's probe a pass runs its query from the start of its main clear, after the pools'
// reflections, to the end of its overlay, before the pass flushes and swaps; everything else is the inner
// probe's. A pass that draws no main clear has no query, and takes no query object from the ring.
TEST_F(FrameTimerTest, ThePassesProbeRunsTheQueryFromTheMainClearToTheOverlayAndLeavesTheRestToTheInnerOne)
{
    FrameTimer timer(seams(true));
    frame(timer, 1.0); // the first frame has no query
    std::vector<std::string> heard;
    FrameProbe inner;
    inner.savings = false;
    inner.draws = [](FramePart part, int) { return part != FramePart::Hero; };
    inner.begins = [&heard](FramePart, int index) { heard.push_back("begins " + std::to_string(index)); };
    inner.ends = [&heard](FramePart part, int) { heard.push_back(framePartName(part)); };
    const FrameProbe* const probes[] = {nullptr, &inner};
    for (const FrameProbe* around : probes) {
        const FrameProbe probe = timer.probeAround(around);
        EXPECT_EQ(probe.savings, around == nullptr);
        EXPECT_EQ(probe.draws(FramePart::Hero, 0), around == nullptr);
        EXPECT_TRUE(probe.draws(FramePart::Overlay, 0));
        const std::size_t begun = fake.begun;
        const std::size_t ended = fake.ended;
        timer.start();
        probe.begins(FramePart::PoolReflection, 1);
        probe.ends(FramePart::PoolReflection, 1);
        EXPECT_EQ(fake.begun, begun) << "not before the window's own drawing";
        probe.begins(FramePart::MainClear, 0);
        EXPECT_EQ(fake.begun, begun + 1);
        probe.ends(FramePart::MainClear, 0);
        probe.begins(FramePart::Scenery, 3);
        probe.ends(FramePart::Scenery, 3);
        probe.begins(FramePart::Overlay, 0);
        EXPECT_EQ(fake.begun, begun + 1) << "once";
        EXPECT_EQ(fake.ended, ended);
        probe.ends(FramePart::Overlay, 0);
        EXPECT_EQ(fake.ended, ended + 1) << "ended with the overlay";
        probe.ends(FramePart::Swap, 0);
        timer.stop();
        EXPECT_EQ(fake.ended, ended + 1) << "and not again";
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"begins 1", "pool reflection", "begins 0", "main clear", "begins 3",
                                                "scenery", "begins 0", "overlay", "swap"}));

    // A pass that ends early draws nothing; one that draws parts but no overlay has its query ended by stop().
    const FrameProbe noClear = timer.probeAround(nullptr);
    timer.start();
    noClear.begins(FramePart::Hero, 0);
    noClear.ends(FramePart::Hero, 0);
    timer.stop();
    const FrameProbe probe = timer.probeAround(nullptr);
    timer.start();
    probe.begins(FramePart::MainClear, 0);
    probe.ends(FramePart::MainClear, 0);
    timer.stop();
    timer.settle();
    ASSERT_EQ(timer.frames(), 5u);
    EXPECT_LT(timer.frame(3).gpuMilliseconds, 0.0) << "no query for a pass without a main clear";
    for (std::size_t k : {1u, 2u})
        EXPECT_DOUBLE_EQ(timer.frame(k).gpuMilliseconds, static_cast<double>(k));
    EXPECT_DOUBLE_EQ(timer.frame(4).gpuMilliseconds, 3.0);
    EXPECT_EQ(fake.begins, (std::vector<GLuint>{1, 2, 3})) << "the ring's objects in turn";
}

TEST_F(FrameTimerTest, WithoutTimerQueriesNoFrameHasAGpuTime)
{
    FrameTimer timer(seams(false));
    EXPECT_FALSE(timer.gpuOffered());
    for (int k = 0; k < 6; ++k)
        frame(timer, 2.0);
    timer.settle();
    EXPECT_EQ(fake.made, 0u);
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_LT(timer.frame(k).gpuMilliseconds, 0.0);
        EXPECT_DOUBLE_EQ(timer.frame(k).wallMilliseconds, 2.5);
        EXPECT_DOUBLE_EQ(timer.frame(k).cpuMilliseconds, 3.0);
    }
}

TEST(TimerQueryProcs, AreOfferedFromVersionThreePointThreeOrWithTheExtension)
{
    const struct {
        const char* version;
        const char* extensions;
        bool offered;
    } cases[] = {
        {"4.5 (Compatibility Profile) Mesa 22.3.6", "GL_ARB_multisample", true},
        {"3.3", nullptr, true},
        {"3.10 Mesa", nullptr, true},
        {"3.2 Mesa 22.3.6", "GL_ARB_sync GL_EXT_timer_query", false},
        {"3.2", "GL_ARB_sync GL_ARB_timer_query", true},
        {"2.1 Mesa 22.3.6", "GL_ARB_timer_query_extra", false},
        {"", nullptr, false},
        {"OpenGL ES 3.2 Mesa", nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimerQueryProcs::offered(c.version, c.extensions), c.offered) << c.version;
}

} // namespace
