/*
 * Wraps the parts of one frame drawing in occlusion queries and adds up their samples per part and
 * index. probe() picks the way of counting and forgets the previous drawing, the frame is then
 * drawn through the returned probe, and collect() reads the results. Query i belongs to entry i of
 * the asked list, which ties begin(), nextQuery() and collect() together.
 */
#include "FragmentCounter.h"

FragmentCounter::FragmentCounter(const QueryProcs& procs) : gl(procs)
{
    counting.draws = [this](FramePart part, int) { return !(current == Visible && part == FramePart::MainClear); };
    counting.begins = [this](FramePart part, int index) { begin(part, index); };
    counting.ends = [this](FramePart part, int index) { end(part, index); };
}

FragmentCounter::~FragmentCounter()
{
    if (!queries.empty())
        gl.deleteQueries(static_cast<GLsizei>(queries.size()), queries.data());
}

const FrameProbe& FragmentCounter::probe(Count how, bool savings)
{
    current = how;
    counting.savings = savings;
    asked.clear();
    return counting;
}

GLuint FragmentCounter::nextQuery()
{
    // Query objects are reused from drawing to drawing; a new one is made only when a drawing asks
    // for more than there are, such as a fourth part when three exist.
    if (asked.size() == queries.size()) {
        GLuint query = 0;
        gl.genQueries(1, &query);
        queries.push_back(query);
    }
    return queries[asked.size()];
}

void FragmentCounter::begin(FramePart part, int index)
{
    const bool ownTarget = part == FramePart::PoolReflection;
    if (part == FramePart::MainClear || part == FramePart::Swap || (current == Visible && ownTarget))
        return;
    if (current != Passed) {
        // The depth state is saved for each part, so that end() gives back what the game had set.
        glGetIntegerv(GL_DEPTH_FUNC, &savedDepthFunc);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &savedDepthMask);
        glDepthFunc(current == Rasterized ? GL_ALWAYS : GL_EQUAL);
        // The final depth must stay as it is, because the later parts are compared with it too.
        if (current == Visible)
            glDepthMask(GL_FALSE);
        overriding = true;
    }
    gl.beginQuery(GL_SAMPLES_PASSED, nextQuery());
    asked.push_back(PartKey{part, index});
    querying = true;
}

void FragmentCounter::end(FramePart, int)
{
    // begin() starts no query for some parts, yet their end still arrives here.
    if (!querying)
        return;
    querying = false;
    gl.endQuery(GL_SAMPLES_PASSED);
    if (overriding) {
        glDepthFunc(static_cast<GLenum>(savedDepthFunc));
        glDepthMask(savedDepthMask);
        overriding = false;
    }
}

std::map<FragmentCounter::PartKey, std::uint64_t> FragmentCounter::collect()
{
    std::map<PartKey, std::uint64_t> counted;
    for (std::size_t i = 0; i < asked.size(); ++i) {
        GLuint samples = 0;
        gl.getQueryObjectuiv(queries[i], GL_QUERY_RESULT, &samples);
        // A part drawn several times under one index has several queries, and they add up here.
        counted[asked[i]] += samples;
    }
    asked.clear();
    return counted;
}
