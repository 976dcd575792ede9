/*
 * Turns the differences between readings taken in start() and stop() into one FrameTime per frame.
 * In between, the probe's callbacks open and close the frame's query, and stop() files a begun
 * query in `pending` under the frame's number. readOldest() later writes the result into that
 * frame: stop() calls it without waiting, start() and settle() with waiting. The flags and start
 * readings describe a single running frame, so each start() needs its stop() before the next one.
 */
#include "timing/FrameTimer.h"

#include "platform/Gl.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

double steadyMilliseconds()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The pixel is read from the buffer the frame drew into; a frame that swapped reads the new back buffer,
// and there the swap itself has waited for the drawing.
void finishAndReadOnePixel()
{
    glFinish();
    GLubyte pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

} // namespace

FrameTimer::Seams FrameTimer::currentContext()
{
    Seams seams;
    seams.clock = steadyMilliseconds;
    seams.waitForDrawing = finishAndReadOnePixel;
    seams.usage = ProcessUsage::now;
    seams.queries = TimerQueryProcs::load();
    return seams;
}

FrameTimer::FrameTimer(Seams timerSeams) : seams(std::move(timerSeams))
{
}

FrameTimer::~FrameTimer()
{
    // release() clears this flag, so the objects are not deleted a second time here.
    if (queriesMade)
        seams.queries.queries.deleteQueries(static_cast<GLsizei>(queries.size()), queries.data());
}

// After the first frame rather than before it: before anything is drawn, some implementations take several
// times as long for a read (zink: 2.2 ms before, 0.5 ms after).
void FrameTimer::measureReadback()
{
    for (int sample = 0; sample < ReadbackSamples; ++sample) {
        const double before = seams.clock();
        seams.waitForDrawing();
        const double took = seams.clock() - before;
        // The first sample replaces the -1.0 that marks the readback as unmeasured; a plain
        // minimum would keep the -1.0.
        readback = sample == 0 ? took : std::min(readback, took);
    }
}

void FrameTimer::start()
{
    querying = gpuOffered() && !times.empty();
    queryBegun = false;
    queryEnded = false;
    if (querying) {
        if (!queriesMade) {
            seams.queries.queries.genQueries(static_cast<GLsizei>(queries.size()), queries.data());
            queriesMade = true;
        }
        // The next query object is the oldest one still out: its result must be in first.
        if (pending.size() == Slots)
            readOldest(true);
    }
    // Usage is read before the clock here and after it in stop(), so the wall time does not
    // include the usage calls.
    usageAtStart = seams.usage();
    started = seams.clock();
}

void FrameTimer::beginQuery()
{
    if (!querying || queryBegun)
        return;
    // nextQuery advances only in stop(), which therefore files this same object: with 5 queries
    // begun before, 5 % 4 picks slot 1.
    seams.queries.queries.beginQuery(GL_TIME_ELAPSED, queries[nextQuery % Slots]);
    queryBegun = true;
}

void FrameTimer::endQuery()
{
    // stop() calls this again after the overlay's callback has, which also closes a query whose
    // overlay never ended; the flag keeps the query from being ended twice.
    if (queryBegun && !queryEnded)
        seams.queries.queries.endQuery(GL_TIME_ELAPSED);
    queryEnded = true;
}

FrameProbe FrameTimer::probeAround(const FrameProbe* inner)
{
    FrameProbe probe;
    probe.savings = frameSavings(inner);
    probe.draws = [inner](FramePart part, int index) {
        return inner == nullptr || !inner->draws || inner->draws(part, index);
    };
    probe.begins = [this, inner](FramePart part, int index) {
        // The query opens before the inner callback and closes after it in `ends`, so drawing done
        // by those two callbacks is counted.
        if (part == FramePart::MainClear)
            beginQuery();
        if (inner != nullptr && inner->begins)
            inner->begins(part, index);
    };
    probe.ends = [this, inner](FramePart part, int index) {
        if (inner != nullptr && inner->ends)
            inner->ends(part, index);
        if (part == FramePart::Overlay)
            endQuery();
    };
    return probe;
}

std::size_t FrameTimer::stop()
{
    endQuery();
    seams.waitForDrawing();
    FrameTime time;
    time.wallMilliseconds = seams.clock() - started;
    const ProcessUsage used = seams.usage();
    time.cpuMilliseconds = used.cpuMilliseconds - usageAtStart.cpuMilliseconds;
    time.minorFaults = used.minorFaults - usageAtStart.minorFaults;
    times.push_back(time);
    // Runs after the frame's figures are stored, so these extra reads do not count towards the
    // frame.
    if (readback < 0.0)
        measureReadback();
    if (queryBegun) {
        pending.push_back(Pending{times.size() - 1, queries[nextQuery % Slots]});
        nextQuery += 1;
        // Takes results oldest first and stops at the first one not ready, leaving it for a later
        // frame.
        while (!pending.empty() && readOldest(false)) {
        }
    }
    return times.size() - 1;
}

bool FrameTimer::readOldest(bool wait)
{
    const std::size_t frame = pending.front().frame;
    const GLuint query = pending.front().query;
    if (!wait) {
        GLuint ready = GL_FALSE;
        seams.queries.queries.getQueryObjectuiv(query, GL_QUERY_RESULT_AVAILABLE, &ready);
        if (ready == GL_FALSE)
            return false;
    }
    GLuint64 nanoseconds = 0;
    seams.queries.getQueryObjectui64v(query, GL_QUERY_RESULT, &nanoseconds);
    times[frame].gpuMilliseconds = static_cast<double>(nanoseconds) / 1.0e6;
    pending.pop_front();
    return true;
}

void FrameTimer::settle()
{
    while (!pending.empty())
        readOldest(true);
}

void FrameTimer::release()
{
    settle();
    if (queriesMade)
        seams.queries.queries.deleteQueries(static_cast<GLsizei>(queries.size()), queries.data());
    queriesMade = false;
    // Without entry points gpuOffered() is false, so a later start() makes no new query objects.
    seams.queries = TimerQueryProcs{};
}
