#pragma once

#include "timing/QueryProcs.h"
#include "platform/Gl.h"
#include "render/FramePart.h"
#include "render/FrameProbe.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// Counts the fragments of every part of a frame with occlusion queries (GL_SAMPLES_PASSED), through a
// probe for one drawing of the frame, in one of three ways:
//   Passed      as drawn: the fragments that pass the depth test;
//   Rasterized  with the depth test passing every fragment: all the fragments the part rasterizes;
//   Visible     against the frame's own final depth with GL_EQUAL and without clearing first, so the frame
//               must have been drawn just before: the fragments that stay in the picture (where two parts
//               lie in one plane, as the overlay's bars and their frames do, both count).
// The pools' reflections draw into their own targets; they are counted as Passed and Rasterized only.
class FragmentCounter {
public:
    enum Count { Passed, Rasterized, Visible, CountKinds };
    using PartKey = std::pair<FramePart, int>;

    explicit FragmentCounter(const QueryProcs& procs);
    ~FragmentCounter();
    FragmentCounter(const FragmentCounter&) = delete;
    FragmentCounter& operator=(const FragmentCounter&) = delete;

    // A probe that counts the parts of the next drawing this way; it lives as long as the counter.
    const FrameProbe& probe(Count how, bool savings);
    // Waits for the queries of that drawing: its fragments per part and index.
    std::map<PartKey, std::uint64_t> collect();

private:
    void begin(FramePart part, int index);
    void end(FramePart part, int index);
    GLuint nextQuery();

    const QueryProcs& gl;
    FrameProbe counting;
    Count current = Passed;
    std::vector<GLuint> queries;
    std::vector<PartKey> asked; // the part of each query of the drawing under way, in query order
    GLint savedDepthFunc = GL_LESS;
    GLboolean savedDepthMask = GL_TRUE;
    bool overriding = false;
    bool querying = false;
};
