#pragma once

#include "render/GlBuffer.h"

// The three buffer objects of one key frame: the positions, texture coordinates and normals of its corners,
// uploaded from its FrameMesh.
struct FrameBuffers {
    GlBuffer positionBuffer;
    GlBuffer uvBuffer;
    GlBuffer normalBuffer;

    bool complete() const { return positionBuffer && uvBuffer && normalBuffer; }
};
